// Every drop file's layout for a few callers that differ where door kits read them differently,
// against the files written out by hand from the readers' demands (tests/dropfiles/golden).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dropfiles/door_sys_layout.h"
#include "dropfiles/other_layouts.h"
#include "support/drop_files.h"
#include "support/files_fixture.h"
#include "support/golden_layouts.h"

namespace quilmar::testing {
namespace {

// Builds each layout in memory for a table of callers and checks it twice: line by line against
// the golden files, then as bytes written through the program's own file routines. Both tests turn
// a caller's changed DORINFO lines into a record with read_caller. The first takes the text from
// lines_of; the second writes with write_layout and uses lines_of for the expected bytes, so it
// checks only line ends and completeness, not content.
struct Caller {
  const char* what;
  std::vector<std::pair<int, std::string>> dorinfo;  // lines that differ from the published caller
  const char* password = "TRELLUMB";
  const char* node = "1";
  const char* door32_handle = "";
};

// The first string is also the key looked up in each golden file. Members are given in order and
// the rest keep their defaults, so the telnet row repeats the default password and node to reach
// door32_handle.
const Caller callers[] = {
    {"a remote caller", {}},
    {"a local login", {{4, "0"}, {5, "0 BAUD,N,8,1"}, {10, "0"}, {12, "45"}}},
    {"port 12 over an error-correcting 7E1 link",
     {{4, "COM12"}, {5, "38400 BAUD-R,E,7,1"}},
     "TRELLUMB",
     "12"},
    {"minutes past 546", {{12, "600"}}},
    {"negative minutes", {{12, "-5"}}},
    {"an empty last name", {{8, ""}}},
    {"a long name and password",
     {{2, "SAMANTHA"}, {3, "SYSOPERATOR"}, {7, "ALEXANDRA-KATHERINE"}, {8, "MONTGOMERY-WHITFIELD"}},
     "ABCDEFGHIJKLMNOPQ"},
    {"115200 over telnet with a handle",
     {{4, "TELNET"}, {5, "115200 BAUD,N,8,1"}},
     "TRELLUMB",
     "1",
     "1234"},
    {"a rate that is no number", {{4, "FOSSIL"}, {5, "FOSSIL"}}},
};

// line_count is checked against the golden text, so a line dropped from both layout and golden
// still fails.
struct LayoutCase {
  const char* golden;  // tests/dropfiles/golden/<golden>.golden
  Layout lines;
  std::size_t line_count;
};

const LayoutCase layouts[] = {
    {"door_sys_31", door_sys_layout(), 31},
    {"door_sys_52", door_sys_layout(long_door_sys_lines), 52},
    {"door32_sys", door32_sys_layout(), 11},
    {"chain_txt", chain_txt_layout(), 32},
    {"doorfile_sr", doorfile_sr_layout(), 8},
    {"callinfo_bbs", callinfo_bbs_layout(), 36},
    {"sfdoors_dat", sfdoors_dat_layout(), 32},
    {"tribbs_sys", tribbs_sys_layout(), 20},
};

std::vector<std::string> lines_of(const LayoutCase& layout, const Caller& caller) {
  const DorinfoRecord dorinfo = dorinfo_record_with(caller.dorinfo);
  const CallerRecord record = read_caller(dorinfo, "DORINFO1.DEF");
  const LayoutValues values{record, caller.password, caller.node, caller.door32_handle};
  std::vector<std::string> lines;
  // One Text serves every line; the vector holds its own strings, so earlier lines outlast its
  // reuse.
  Text number_room;
  for (const LayoutLine& line : layout.lines)
    lines.push_back(line_of(line, values, number_room).text());
  return lines;
}

TEST(Layouts, EachCallerAsTheGoldenFileHasIt) {
  for (const LayoutCase& layout : layouts) {
    const auto golden = golden_layout(layout.golden);
    // Equal sizes, with the lookup of each caller below, also catch a golden entry that no caller
    // uses.
    ASSERT_EQ(golden.size(), std::size(callers)) << layout.golden;
    for (const Caller& caller : callers) {
      const auto expected = golden.find(caller.what);
      ASSERT_NE(expected, golden.end()) << layout.golden << ": " << caller.what;
      ASSERT_EQ(expected->second.size(), layout.line_count) << layout.golden << ": " << caller.what;
      EXPECT_EQ(lines_of(layout, caller), expected->second) << layout.golden << ": " << caller.what;
    }
  }
}

// Written to a file, every line of every layout ends in CR LF, and nothing follows the last.
class LayoutFiles : public FilesFixture {};

TEST_F(LayoutFiles, EveryLineEndsInCrLf) {
  for (const LayoutCase& layout : layouts) {
    for (const Caller& caller : callers) {
      const DorinfoRecord dorinfo = dorinfo_record_with(caller.dorinfo);
      const CallerRecord record = read_caller(dorinfo, "DORINFO1.DEF");
      file_open_output("LAYOUT.TXT", 1);
      write_layout(layout.lines, {record, caller.password, caller.node, caller.door32_handle}, 1);
      file_close(1);
      std::string expected;
      for (const std::string& line : lines_of(layout, caller)) {
        // A line end inside a line would go into expected as well and match the file, so it has to
        // be ruled out here.
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << layout.golden;
        expected += line + "\r\n";
      }
      // Comparing the whole file also catches text after the last CR LF.
      EXPECT_EQ(read_file(path("LAYOUT.TXT")), expected) << layout.golden << ": " << caller.what;
    }
  }
}

}  // namespace
}  // namespace quilmar::testing
