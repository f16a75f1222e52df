#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quilmar::testing {

// DOOR.SYS as a strict door kit reads it: the lines split at CR LF, and numbers taken by a
// whole-line decimal conversion that fails on any other byte, a blank included (Pascal's Val,
// Delphi's StrToInt).
std::vector<std::string> door_sys_lines_of(const std::string& door_sys);
std::optional<long long> strict_integer(const std::string& text);

// Reads line 3 (7 or 8) and line 18 of a DOOR.SYS the way such a reader does, and line 15 as
// well when the DORINFO1.DEF line 11 it came from (`security`) is a plain number.
void expect_strict_reader_accepts(const std::string& door_sys, const std::string& security = "");

}  // namespace quilmar::testing
