// The conversion as the program runs it: DORINFO1.DEF read from the working directory and
// DOOR.SYS written there. What each line holds is the record's test; these check the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drop_files.h"
#include "support/program_fixture.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// The working directory `dir` and the `settings` come from ProgramFixture. A test calls convert()
// first, which writes the input and runs the program there, and then door_sys_bytes(), which reads
// the result back.
class DoorSysConversion : public ProgramFixture {
 protected:
  // Converts in the working directory without arguments; returns the exit status.
  int convert(const std::string& dorinfo_bytes) {
    write_file(dir / "DORINFO1.DEF", dorinfo_bytes);
    return run_program_with({});
  }
  // DOOR.SYS as written, after a strict door kit has read its numbers.
  std::string door_sys_bytes() {
    const std::string bytes = read_file(dir / "DOOR.SYS");
    // Index 10 is the eleventh line of the unchanged example, whatever bytes were converted, so a
    // test that goes through here has to keep that line as it is.
    expect_strict_reader_accepts(bytes, published_dorinfo_lines()[10]);
    return bytes;
  }
};

TEST_F(DoorSysConversion, ThePublishedExampleByteForByte) {
  // If the program wrote over the old file without shortening or replacing it, a tail of o's would
  // follow the record and the comparison below would fail.
  write_file(dir / "DOOR.SYS", std::string(5000, 'o'));  // longer than anything written
  ASSERT_EQ(convert(published_dorinfo()), 0);
  EXPECT_EQ(door_sys_bytes(),
            "COM1:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nJANE CALLER\r\nSPRINGFIELD\r\n"
            "555-1212\r\n555-1212\r\nTRELLUMB\r\n50\r\n10\r\n06/01/90\r\n3600\r\n60\r\nGR\r\n"
            "24\r\nN\r\nABCD\r\nA\r\n12/12/99\r\n12\r\nX\r\n10\r\n10\r\n3\r\n100\r\n");
  // No temporary file may stay behind in the directory.
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}));
}

TEST_F(DoorSysConversion, FailuresLeaveTheOldDoorSysUntouched) {
  struct Case {
    const char* what;
    std::string dorinfo_bytes;
    int status;
  };
  // Keys in dorinfo_with count lines from 1, so 12 is the minutes. 32767.5 fails like 32768
  // although it lies below it. The literal with byte 26 is split because "\x1a60" would read 60 as
  // more hex digits. The last case drops the minutes and puts a CR LF line in front: twelve lines
  // if a bare line feed counted, but after a first line ended by CR LF it does not, so the input
  // runs out.
  const Case cases[] = {
      {"minutes 32768", dorinfo_with({{12, "32768"}}), 6},
      {"minutes 32767.5", dorinfo_with({{12, "32767.5"}}), 6},
      {"minutes 1E400", dorinfo_with({{12, "1E400"}}), 6},
      {"minutes 1.5%", dorinfo_with({{12, "1.5%"}}), 13},
      {"eleven lines", eleven_line_dorinfo(), 62},
      {"byte 26 after line 11",
       eleven_line_dorinfo() + "\x1a"
                               "60\r\n",
       62},
      {"DOS lines ended by a line feed only after line one",
       "X\r\n" + dorinfo_with({}, "\n").substr(0, dorinfo_with({}, "\n").rfind("60\n")), 62},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so one case's result cannot pass for the next one's.
    write_file(dir / "DOOR.SYS", "old door.sys");
    EXPECT_EQ(convert(c.dorinfo_bytes), c.status) << c.what;
    EXPECT_EQ(read_file(dir / "DOOR.SYS"), "old door.sys") << c.what;
    EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}))
        << c.what;
    // One fixture serves several runs here, so what the last run left has to be cleared before the
    // next.
    reset_run_state();
  }
}

// The line ends and endings of files that BBS software writes today.
TEST_F(DoorSysConversion, FilesAsCurrentBbsSoftwareWritesThem) {
  std::vector<std::string> thirteen = published_dorinfo_lines();
  thirteen.push_back("-1");
  std::string no_final_end = dorinfo_with({}, "\n");
  // Removing one character is enough because the line end here is a single line feed.
  no_final_end.pop_back();
  struct Case {
    const char* what;
    std::string dorinfo_bytes;
  };
  // The length 12 counts SPRING, the zero byte and FIELD (6 + 1 + 5). Without it the string would
  // end at the zero byte and hold SPRING alone.
  const Case cases[] = {
      {"LF after every line, 12 lines", dorinfo_with({}, "\n")},
      {"LF, 13 lines ending in -1", joined_lines(thirteen, "\n")},
      {"CR LF, 13 lines", joined_lines(thirteen)},
      {"13th line empty", published_dorinfo() + "\r\n"},
      {"LF, no line end after the last line", no_final_end},
      {"CR only", dorinfo_with({}, "\r")},
      {"a byte 0 inside a line is dropped", dorinfo_with({{9, std::string("SPRING\0FIELD", 12)}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.dorinfo_bytes), 0) << c.what;
    EXPECT_EQ(door_sys_bytes(), published_door_sys()) << c.what;
    reset_run_state();
  }
}

TEST_F(DoorSysConversion, ThePasswordComesFromTheSetting) {
  settings.password = "S3CRET";
  ASSERT_EQ(convert(published_dorinfo()), 0);
  std::vector<std::string> expected = published_door_sys_lines();
  // Index 13 is the fourteenth line, TRELLUMB in the published record; the other lines must stay
  // the same.
  expected[13] = "S3CRET";
  EXPECT_EQ(door_sys_bytes(), joined_lines(expected));
}

TEST_F(DoorSysConversion, TheCompletionMessageCoversTheCaption) {
  ASSERT_EQ(convert(published_dorinfo()), 0);
  // Columns 20 to 58 are 39 cells: the 29 characters of the message and five blanks on each side,
  // which have to be written too.
  EXPECT_EQ(screen_text(19, 20, 58), "     Door.Sys Successfully Created     ");
  EXPECT_EQ(console_cell_attribute(19, 20), 0x1E);  // yellow on blue
  EXPECT_EQ(console_cursor(), std::make_pair(20, 1));
}

TEST(StrictReader, TakesDigitsAndAMinusSignOnly) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  // An empty optional means refused. 1966020 is 32767 minutes in seconds (32767 * 60). The last
  // two rows mark the limits of a signed 32-bit number: its lowest value is taken, one above its
  // highest is not.
  const Case cases[] = {
      {"3600", 3600},
      {"-300", -300},
      {"0", 0},
      {" 3600 ", {}},
      {"3600 ", {}},
      {" 3600", {}},
      {"", {}},
      {"-", {}},
      {"+5", {}},
      {"1966020", 1966020},
      {"-2147483648", -2147483648LL},
      {"2147483648", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(strict_integer(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace quilmar::testing
