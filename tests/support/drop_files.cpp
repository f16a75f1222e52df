/*
 * Builds drop file contents for tests from two fixed lists of lines, one for each format. The
 * DORINFO variants each start from a fresh copy of its list, so a change made for one test can't
 * reach another, and end as joined bytes or as a filled record.
 */
#include "support/drop_files.h"

namespace quilmar::testing {

std::vector<std::string> published_dorinfo_lines() {
  return {"BRAKENFOLD BBS", "SAM", "SYSOP", "COM1", "2400 BAUD,N,8,1", "0", "JANE", "CALLER",
          "SPRINGFIELD",    "1",   "50",    "60"};
}

std::string joined_lines(const std::vector<std::string>& lines, const std::string& line_end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + line_end;
  return bytes;
}

std::string dorinfo_with(const std::vector<std::pair<int, std::string>>& changes,
                         const std::string& line_end) {
  std::vector<std::string> lines = published_dorinfo_lines();
  // Numbers count from 1: {7, "BOB"} replaces index 6, JANE. They must stay within 1 to 12, as the
  // index is not range-checked. If a number comes twice, the later text wins.
  for (const auto& [number, text] : changes) lines[static_cast<std::size_t>(number - 1)] = text;
  return joined_lines(lines, line_end);
}

DorinfoRecord dorinfo_record_with(const std::vector<std::pair<int, std::string>>& changes) {
  DorinfoRecord record;
  const std::vector<std::string> lines = published_dorinfo_lines();
  std::copy(lines.begin(), lines.end(), record.lines.begin());
  for (const auto& [number, text] : changes) {
    record.lines[static_cast<std::size_t>(number - 1)] = text;
  }
  return record;
}

std::string published_dorinfo() {
  return joined_lines(published_dorinfo_lines());
}

std::string eleven_line_dorinfo() {
  std::vector<std::string> lines = published_dorinfo_lines();
  lines.pop_back();
  return joined_lines(lines);
}

// Written out line by line, as a door expects them.
std::vector<std::string> published_door_sys_lines() {
  return {"COM1:", "2400", "8",           "1",           "N",        "Y",        "N",
          "Y",     "Y",    "JANE CALLER", "SPRINGFIELD", "555-1212", "555-1212", "TRELLUMB",
          "50",    "10",   "06/01/90",    "3600",        "60",       "GR",       "24",
          "N",     "ABCD", "A",           "12/12/99",    "12",       "X",        "10",
          "10",    "3",    "100"};
}

std::string published_door_sys() {
  return joined_lines(published_door_sys_lines());
}

}  // namespace quilmar::testing
