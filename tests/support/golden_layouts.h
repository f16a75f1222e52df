#pragma once

#include <map>
#include <string>
#include <vector>

// The drop files as written out by hand from their readers' demands, tests/dropfiles/golden:
// one file for each layout, the lines for each caller under "== <caller>".
namespace quilmar::testing {

std::map<std::string, std::vector<std::string>> golden_layout(const std::string& layout);

// The bytes of a layout's file for a caller, each line ended by CR LF.
std::string golden_drop_file(const std::string& layout, const std::string& caller);

}  // namespace quilmar::testing
