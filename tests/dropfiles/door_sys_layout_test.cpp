/*
 * Checks how the lines of a DORINFO1.DEF record become the lines of a DOOR.SYS. A record goes
 * through read_caller, the resulting caller joins the password and node number in LayoutValues,
 * and line_of turns each entry of door_sys_layout into one line of text. The big table states both
 * sides as differences: a row changes some DORINFO lines of the published caller and names the
 * DOOR.SYS lines that must change with them. The last two tests pass a password and node of their
 * own, and compare addresses to see where the text lives.
 */
#include "dropfiles/door_sys_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/drop_files.h"
#include "support/run_error_code.h"
#include "support/strict_reader.h"

namespace quilmar::testing {
namespace {

using Changes = std::vector<std::pair<int, std::string>>;

// DOOR.SYS's lines for a caller, written from the record the reader makes of the lines.
std::vector<std::string> door_sys_lines_of(const DorinfoRecord& dorinfo,
                                           std::string_view password = "TRELLUMB",
                                           std::string_view node_number = "1") {
  // The caller views the lines of dorinfo, so dorinfo has to stay alive until the last line_of
  // below has been turned into text.
  const CallerRecord caller = read_caller(dorinfo, "DORINFO1.DEF");
  const LayoutValues values{caller, password, node_number, {}};
  std::vector<std::string> lines;
  Text number_room;
  for (const LayoutLine& line : door_sys_layout()) {
    lines.push_back(line_of(line, values, number_room).text());
  }
  return lines;
}

// Builds the expected file: the published lines with the given ones replaced. Numbers count from 1
// as in the file, so {18, "0"} sets index 17. A number must lie between 1 and the count of
// published lines, since the index is not checked; if a number is given twice, the later text
// wins.
std::vector<std::string> door_sys_lines_with(const Changes& changes) {
  std::vector<std::string> lines = published_door_sys_lines();
  for (const auto& [number, text] : changes) lines[static_cast<std::size_t>(number - 1)] = text;
  return lines;
}

TEST(DoorSysLayout, FromDorinfoLines) {
  struct Case {
    const char* what;
    Changes dorinfo;   // DORINFO1.DEF lines that differ from the published caller
    Changes door_sys;  // DOOR.SYS lines that differ from its published record
  };
  const Case cases[] = {
      {"the published caller", {}, {}},
      // Line 1 is COMn: for every form of a port, COM0: for a local login.
      {"port COM1: stays", {{4, "COM1:"}}, {}},
      {"port COM12 gets its colon", {{4, "COM12"}}, {{1, "COM12:"}}},
      {"port COM100", {{4, "COM100"}}, {{1, "COM100:"}}},
      {"lower-case com1", {{4, "com1"}}, {{1, "COM1:"}}},
      {"mixed-case Com2", {{4, "Com2"}}, {{1, "COM2:"}}},
      {"a blank before COM1", {{4, " COM1"}}, {{1, "COM1:"}}},
      {"a blank after COM1", {{4, "COM1 "}}, {{1, "COM1:"}}},
      {"a digit alone", {{4, "1"}}, {{1, "COM1:"}}},
      {"another digit alone", {{4, "2"}}, {{1, "COM2:"}}},
      {"a blank inside", {{4, "COM 1"}}, {{1, "COM1:"}}},
      {"a leading zero", {{4, "COM01:"}}, {{1, "COM1:"}}},
      {"a digit with a colon", {{4, "3:"}}, {{1, "COM3:"}}},
      {"a port past 16 bits", {{4, "COM0000123456789012"}}, {{1, "COM123456789012:"}}},
      {"port 0 is local", {{4, "0"}}, {{1, "COM0:"}}},
      {"COM0 is local", {{4, "COM0"}}, {{1, "COM0:"}}},
      {"COM00: is local", {{4, "COM00:"}}, {{1, "COM0:"}}},
      {"LOCAL", {{4, "LOCAL"}}, {{1, "COM0:"}}},
      {"local in small letters", {{4, "local"}}, {{1, "COM0:"}}},
      {"Local with blanks around", {{4, "  Local "}}, {{1, "COM0:"}}},
      {"an empty line 4 is local", {{4, ""}}, {{1, "COM0:"}}},
      {"a blank line 4 is local", {{4, "   "}}, {{1, "COM0:"}}},
      // Anything else is the BBS's own word for the port: copied unchanged.
      {"TELNET is copied", {{4, "TELNET"}}, {{1, "TELNET"}}},
      {"FOSSIL is copied", {{4, "FOSSIL"}}, {{1, "FOSSIL"}}},
      {"a rate after the colon is copied", {{4, "COM1:2400"}}, {{1, "COM1:2400"}}},
      {"COM alone is copied", {{4, "COM"}}, {{1, "COM"}}},
      {"COM with a colon alone is copied", {{4, "COM:"}}, {{1, "COM:"}}},
      {"two colons are copied", {{4, "COM1::"}}, {{1, "COM1::"}}},
      {"a blank before the colon is copied", {{4, "COM1 :"}}, {{1, "COM1 :"}}},
      {"a tab is no blank", {{4, "\tCOM1"}}, {{1, "\tCOM1"}}},
      {"LOCALE is copied", {{4, "LOCALE"}}, {{1, "LOCALE"}}},
      // Line 3 is the data bits: the character after the second comma that follows the blank.
      {"8 bits", {{5, "2400 BAUD,N,8,1"}}, {}},
      {"7 bits", {{5, "2400 BAUD,E,7,1"}}, {{3, "7"}}},
      {"five-digit rate, 7 bits", {{5, "14400 BAUD-R,E,7,1"}}, {{2, "14400"}, {3, "7"}}},
      {"five-digit rate, parity E", {{5, "14400 BAUD,E,8,1"}}, {{2, "14400"}}},
      {"odd framing: 9 bits is 8", {{5, "2400 BAUD,N,9,1"}}, {}},
      {"odd framing: 5 bits is 8", {{5, "2400 BAUD,N,5,1"}}, {}},
      {"bits with no comma after them", {{5, "2400 BAUD,E,7"}}, {{3, "7"}}},
      {"bare rate", {{5, "57600"}}, {{2, "57600"}}},
      {"empty line 5", {{5, ""}}, {{2, ""}}},
      {"leading blank", {{5, " 2400 BAUD,E,7,1"}}, {{2, ""}, {3, "7"}}},
      {"short line 5", {{5, "2400 BAUD"}}, {}},
      {"line 5 ends after the parity's comma", {{5, "2400 BAUD,N,"}}, {}},
      {"line 5 ends after one comma", {{5, "2400 BAUD,E"}}, {}},
      {"BAUD-R form", {{5, "38400 BAUD-R,N,8,1"}}, {{2, "38400"}}},
      {"tab is no blank", {{5, "2400\tBAUD N,7,1"}}, {{2, "2400\tBAUD"}}},
      {"commas before the blank do not count", {{5, "2,7,7 BAUD,N,8"}}, {{2, "2,7,7"}}},
      {"empty names", {{7, ""}, {8, ""}}, {{10, " "}}},
      {"empty last name", {{8, ""}}, {{10, "JANE "}}},
      {"an alias with blanks stays whole",
       {{7, "THE DARK KNIGHT"}, {8, ""}},
       {{10, "THE DARK KNIGHT "}}},
      {"UTF-8 name", {{7, "J\xc3\xb6rg"}}, {{10, "J\xc3\xb6rg CALLER"}}},
      {"CP437 name", {{7, "J\x94rg"}}, {{10, "J\x94rg CALLER"}}},
      {"a long town unbroken", {{9, std::string(300, 't')}}, {{11, std::string(300, 't')}}},
      {"control bytes unchanged", {{9, "A\tB\x1a"}}, {{11, "A\tB\x1a"}}},
      {"security copied", {{11, "255"}}, {{15, "255"}}},
      {"minutes text", {{12, "abc"}}, {{18, "0"}, {19, "abc"}}},
      {"minutes empty", {{12, ""}}, {{18, "0"}, {19, ""}}},
      {"minutes blanks", {{12, "   "}}, {{18, "0"}, {19, "   "}}},
      {"minutes 0", {{12, "0"}}, {{18, "0"}, {19, "0"}}},
      {"minutes 2.5", {{12, "2.5"}}, {{18, "120"}, {19, "2.5"}}},
      {"minutes 3.5", {{12, "3.5"}}, {{18, "240"}, {19, "3.5"}}},
      {"minutes -2.5", {{12, "-2.5"}}, {{18, "-120"}, {19, "-2.5"}}},
      {"minutes 59.5", {{12, "59.5"}}, {{18, "3600"}, {19, "59.5"}}},
      {"minutes 60.5", {{12, "60.5"}}, {{18, "3600"}, {19, "60.5"}}},
      {"minutes -5", {{12, "-5"}}, {{18, "-300"}, {19, "-5"}}},
      {"minutes 600", {{12, "600"}}, {{18, "36000"}, {19, "600"}}},
      {"minutes 32767", {{12, "32767"}}, {{18, "1966020"}, {19, "32767"}}},
      {"minutes -32768", {{12, "-32768"}}, {{18, "-1966080"}, {19, "-32768"}}},
      {"minutes -32768.5", {{12, "-32768.5"}}, {{18, "-1966080"}, {19, "-32768.5"}}},
      {"minutes with blanks inside", {{12, " 4 5"}}, {{18, "2700"}, {19, " 4 5"}}},
      {"minutes 45 MIN", {{12, "45 MIN"}}, {{18, "2700"}, {19, "45 MIN"}}},
      {"minutes 1E2", {{12, "1E2"}}, {{18, "6000"}, {19, "1E2"}}},
      {"minutes 60%", {{12, "60%"}}, {{18, "3600"}, {19, "60%"}}},
      {"minutes &H10", {{12, "&H10"}}, {{18, "960"}, {19, "&H10"}}},
      // Line 20: NG for 0, and for an N in any case as the first character (Y/N BBSes).
      {"graphics 0", {{10, "0"}}, {{20, "NG"}}},
      {"graphics N", {{10, "N"}}, {{20, "NG"}}},
      {"graphics n", {{10, "n"}}, {{20, "NG"}}},
      {"graphics NO", {{10, "NO"}}, {{20, "NG"}}},
      {"graphics NG", {{10, "NG"}}, {{20, "NG"}}},
      {"graphics 1", {{10, "1"}}, {}},
      {"graphics 2", {{10, "2"}}, {}},
      {"graphics Y", {{10, "Y"}}, {}},
      {"graphics empty", {{10, ""}}, {}},
      {"graphics blank N", {{10, " N"}}, {}},
      {"graphics blank 0", {{10, " 0"}}, {}},
      {"graphics 00", {{10, "00"}}, {}},
      {"lines 1 to 3 and 6 are not used", {{1, "X"}, {2, "Y"}, {3, "Z"}, {6, "W"}}, {}},
  };
  for (const Case& c : cases) {
    // The temporary record lives until the end of this statement, which is long enough: the lines
    // returned are strings of their own, not views.
    const std::vector<std::string> lines = door_sys_lines_of(dorinfo_record_with(c.dorinfo));
    // The whole file is compared, so a DORINFO change that leaks into a DOOR.SYS line the row does
    // not list fails as well. The checks are EXPECTs, so one bad row does not hide those after it.
    EXPECT_EQ(lines, door_sys_lines_with(c.door_sys)) << c.what;
    // Line 18 is read by door kits that take the whole line as a number; line 3 is 7 or 8.
    EXPECT_TRUE(strict_integer(lines[17]).has_value()) << c.what << ": '" << lines[17] << "'";
    EXPECT_TRUE(lines[2] == "7" || lines[2] == "8") << c.what << ": '" << lines[2] << "'";
  }
}

TEST(DoorSysLayout, ThePasswordAndTheNodeAreTheOnesGiven) {
  const std::vector<std::string> lines = door_sys_lines_of(dorinfo_record_with({}), "S3CRET", "7");
  EXPECT_EQ(lines[13], "S3CRET");
  EXPECT_EQ(lines[3], "7");
}

// A line of DORINFO1.DEF is viewed where DOOR.SYS takes it, never copied: a long one is held
// once (the DOS program has 64 KiB for all its data).
TEST(DoorSysLayout, TheLinesOfDorinfoAreViewedNotCopied) {
  // The record needs a name here, because the address checks below look into its lines after the
  // caller has been read.
  const DorinfoRecord dorinfo = dorinfo_record_with({{7, "JANE"}, {9, std::string(32767, 't')}});
  const CallerRecord caller = read_caller(dorinfo, "DORINFO1.DEF");
  const LayoutValues values{caller, "TRELLUMB", "1", {}};
  const Layout layout = door_sys_layout();
  // An ASSERT, because the entries fetched below mean nothing if the layout has another length.
  ASSERT_EQ(layout.size(), 31u);
  Text number_room;
  const DropFileLine location = line_of(layout.line(10), values, number_room);
  // Equal addresses prove a view; comparing the characters would pass for a copy too.
  EXPECT_EQ(location.pieces[0].data(), dorinfo.line(9).data());
  EXPECT_EQ(location.text().size(), 32767u);
  EXPECT_EQ(line_of(layout.line(9), values, number_room).pieces[0].data(), dorinfo.line(7).data());
}

}  // namespace
}  // namespace quilmar::testing
