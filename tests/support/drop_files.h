#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/program_state.h"

// The one DORINFO1.DEF the tests start from, and the DOOR.SYS it must give.
namespace quilmar::testing {

// The published example caller, line by line: COM1, 2400 BAUD,N,8,1, JANE CALLER of
// SPRINGFIELD, graphics 1, security 50, 60 minutes.
std::vector<std::string> published_dorinfo_lines();

// Lines joined, each followed by `line_end`.
std::string joined_lines(const std::vector<std::string>& lines,
                         const std::string& line_end = "\r\n");

// The published DORINFO1.DEF with some lines (1 to 12) replaced.
std::string dorinfo_with(const std::vector<std::pair<int, std::string>>& changes,
                         const std::string& line_end = "\r\n");
// The published caller's record as the reader leaves it, with some lines replaced.
DorinfoRecord dorinfo_record_with(const std::vector<std::pair<int, std::string>>& changes);
// The published DORINFO1.DEF, CR LF after every line.
std::string published_dorinfo();
// Its first eleven lines only: the reader raises 62 at line 12.
std::string eleven_line_dorinfo();

// The 31 lines of DOOR.SYS for the published caller.
std::vector<std::string> published_door_sys_lines();
std::string published_door_sys();

}  // namespace quilmar::testing
