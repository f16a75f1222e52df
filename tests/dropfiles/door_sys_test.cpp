#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// DORINFO1.DEF lines joined by a line end, with one after the last line too.
std::string dorinfo(const std::vector<std::string>& lines, const std::string& line_end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + line_end;
  return bytes;
}

struct Caller {
  std::string port = "COM1";
  std::string connection = "2400 BAUD,N,8,1";
  std::string first_name = "JANE";
  std::string last_name = "CALLER";
  std::string town = "SPRINGFIELD";
  std::string graphics = "1";
  std::string security = "50";
  std::string minutes = "60";
};

std::vector<std::string> dorinfo_lines(const Caller& caller) {
  return {"BRAKENFOLD BBS",  "SAM",
          "SYSOP",           caller.port,
          caller.connection, "0",
          caller.first_name, caller.last_name,
          caller.town,       caller.graphics,
          caller.security,   caller.minutes};
}

// The 31 lines of DOOR.SYS, written out here line by line as a door expects them.
struct Expected {
  std::string port, rate, parity, name, town, security, seconds, minutes, graphics;
};

std::string door_sys(const Expected& e, const std::string& password = "TRELLUMB") {
  const std::vector<std::string> lines = {
      e.port,     e.rate,    e.parity,  "1",        "N",        "Y",      "N",        "Y",
      "Y",        e.name,    e.town,    "555-1212", "555-1212", password, e.security, "10",
      "06/01/90", e.seconds, e.minutes, e.graphics, "24",       "N",      "ABCD",     "A",
      "12/12/99", "12",      "X",       "10",       "10",       "3",      "100"};
  return dorinfo(lines);
}

const Expected published = {"COM1:", "2400",   "N",  "JANE CALLER", "SPRINGFIELD",
                            "50",    "3600", "60", "GR"};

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
    expect_strict_reader_accepts(bytes, Caller().security);
    return bytes;
  }
};

TEST_F(DoorSysConversion, ThePublishedExampleByteForByte) {
  ASSERT_EQ(convert(dorinfo(dorinfo_lines(Caller()))), 0);
  EXPECT_EQ(door_sys_bytes(),
            "COM1:\r\n2400\r\nN\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nJANE CALLER\r\nSPRINGFIELD\r\n"
            "555-1212\r\n555-1212\r\nTRELLUMB\r\n50\r\n10\r\n06/01/90\r\n3600\r\n60\r\nGR\r\n"
            "24\r\nN\r\nABCD\r\nA\r\n12/12/99\r\n12\r\nX\r\n10\r\n10\r\n3\r\n100\r\n");
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}));
}

TEST_F(DoorSysConversion, DerivedValues) {
  struct Case {
    const char* what;
    Caller caller;
    Expected expected;
  };
  auto with = [](auto change) {
    Caller caller;
    change(caller);
    return caller;
  };
  auto expect = [](auto change) {
    Expected expected = published;
    change(expected);
    return expected;
  };
  const Case cases[] = {
      {"port COM0 gets its colon", with([](Caller& c) { c.port = "COM0"; }),
       expect([](Expected& e) { e.port = "COM0:"; })},
      {"port COM1: stays", with([](Caller& c) { c.port = "COM1:"; }),
       expect([](Expected& e) { e.port = "COM1:"; })},
      {"port COM12 gets its colon", with([](Caller& c) { c.port = "COM12"; }),
       expect([](Expected& e) { e.port = "COM12:"; })},
      {"another port is copied", with([](Caller& c) { c.port = "LOCAL"; }),
       expect([](Expected& e) { e.port = "LOCAL"; })},
      {"COM alone is copied", with([](Caller& c) { c.port = "COM"; }),
       expect([](Expected& e) { e.port = "COM"; })},
      {"lower-case com1 is copied", with([](Caller& c) { c.port = "com1"; }),
       expect([](Expected& e) { e.port = "com1"; })},
      {"COM1 with a blank is copied", with([](Caller& c) { c.port = "COM1 "; }),
       expect([](Expected& e) { e.port = "COM1 "; })},
      {"five-digit rate, parity E", with([](Caller& c) { c.connection = "14400 BAUD,E,8,1"; }),
       expect([](Expected& e) { e.rate = "14400", e.parity = "E"; })},
      {"bare rate", with([](Caller& c) { c.connection = "57600"; }),
       expect([](Expected& e) { e.rate = "57600", e.parity = ""; })},
      {"empty line 5", with([](Caller& c) { c.connection = ""; }),
       expect([](Expected& e) { e.rate = "", e.parity = ""; })},
      {"leading blank", with([](Caller& c) { c.connection = " 2400 BAUD,N,8,1"; }),
       expect([](Expected& e) { e.rate = "", e.parity = "B"; })},
      {"short line 5", with([](Caller& c) { c.connection = "2400 BAUD"; }),
       expect([](Expected& e) { e.parity = ""; })},
      {"BAUD-R form", with([](Caller& c) { c.connection = "38400 BAUD-R,N,8,1"; }),
       expect([](Expected& e) { e.rate = "38400", e.parity = "R"; })},
      {"tab is no blank", with([](Caller& c) { c.connection = "2400\tBAUD N,8,1"; }),
       expect([](Expected& e) { e.rate = "2400\tBAUD", e.parity = ""; })},
      {"empty names", with([](Caller& c) { c.first_name = c.last_name = ""; }),
       expect([](Expected& e) { e.name = " "; })},
      {"minutes text", with([](Caller& c) { c.minutes = "abc"; }),
       expect([](Expected& e) { e.seconds = "0", e.minutes = "abc"; })},
      {"minutes empty", with([](Caller& c) { c.minutes = ""; }),
       expect([](Expected& e) { e.seconds = "0", e.minutes = ""; })},
      {"minutes blanks", with([](Caller& c) { c.minutes = "   "; }),
       expect([](Expected& e) { e.seconds = "0", e.minutes = "   "; })},
      {"minutes 2.5", with([](Caller& c) { c.minutes = "2.5"; }),
       expect([](Expected& e) { e.seconds = "120", e.minutes = "2.5"; })},
      {"minutes 3.5", with([](Caller& c) { c.minutes = "3.5"; }),
       expect([](Expected& e) { e.seconds = "240", e.minutes = "3.5"; })},
      {"minutes -2.5", with([](Caller& c) { c.minutes = "-2.5"; }),
       expect([](Expected& e) { e.seconds = "-120", e.minutes = "-2.5"; })},
      {"minutes 59.5", with([](Caller& c) { c.minutes = "59.5"; }),
       expect([](Expected& e) { e.seconds = "3600", e.minutes = "59.5"; })},
      {"minutes 60.5", with([](Caller& c) { c.minutes = "60.5"; }),
       expect([](Expected& e) { e.seconds = "3600", e.minutes = "60.5"; })},
      {"minutes -5", with([](Caller& c) { c.minutes = "-5"; }),
       expect([](Expected& e) { e.seconds = "-300", e.minutes = "-5"; })},
      {"minutes 600", with([](Caller& c) { c.minutes = "600"; }),
       expect([](Expected& e) { e.seconds = "36000", e.minutes = "600"; })},
      {"minutes 32767", with([](Caller& c) { c.minutes = "32767"; }),
       expect([](Expected& e) { e.seconds = "1966020", e.minutes = "32767"; })},
      {"minutes -32768", with([](Caller& c) { c.minutes = "-32768"; }),
       expect([](Expected& e) { e.seconds = "-1966080", e.minutes = "-32768"; })},
      {"minutes -32768.5", with([](Caller& c) { c.minutes = "-32768.5"; }),
       expect([](Expected& e) { e.seconds = "-1966080", e.minutes = "-32768.5"; })},
      {"minutes with blanks inside", with([](Caller& c) { c.minutes = " 4 5"; }),
       expect([](Expected& e) { e.seconds = "2700", e.minutes = " 4 5"; })},
      {"minutes 45 MIN", with([](Caller& c) { c.minutes = "45 MIN"; }),
       expect([](Expected& e) { e.seconds = "2700", e.minutes = "45 MIN"; })},
      {"minutes 1E2", with([](Caller& c) { c.minutes = "1E2"; }),
       expect([](Expected& e) { e.seconds = "6000", e.minutes = "1E2"; })},
      {"minutes 60%", with([](Caller& c) { c.minutes = "60%"; }),
       expect([](Expected& e) { e.seconds = "3600", e.minutes = "60%"; })},
      {"minutes &H10", with([](Caller& c) { c.minutes = "&H10"; }),
       expect([](Expected& e) { e.seconds = "960", e.minutes = "&H10"; })},
      {"minutes 0", with([](Caller& c) { c.minutes = "0"; }),
       expect([](Expected& e) { e.seconds = "0", e.minutes = "0"; })},
      {"graphics 0", with([](Caller& c) { c.graphics = "0"; }),
       expect([](Expected& e) { e.graphics = "NG"; })},
      {"graphics 2", with([](Caller& c) { c.graphics = "2"; }), published},
      {"graphics empty", with([](Caller& c) { c.graphics = ""; }), published},
      {"graphics blank 0", with([](Caller& c) { c.graphics = " 0"; }), published},
      {"graphics 00", with([](Caller& c) { c.graphics = "00"; }), published},
      {"a long town unbroken", with([](Caller& c) { c.town = std::string(300, 't'); }),
       expect([](Expected& e) { e.town = std::string(300, 't'); })},
      {"bytes above 127 unchanged",
       with([](Caller& c) { c.first_name = "J\x8erg", c.town = "M\xc3\xbcnchen"; }),
       expect([](Expected& e) { e.name = "J\x8erg CALLER", e.town = "M\xc3\xbcnchen"; })},
      {"control bytes and byte 0 inside a line",
       with([](Caller& c) { c.town = std::string("A\tB\0C", 5); }),
       expect([](Expected& e) { e.town = "A\tBC"; })},
  };
  for (const Case& c : cases) {
    write_file(dir / "DOOR.SYS", std::string(5000, 'o'));  // longer than anything written
    EXPECT_EQ(convert(dorinfo(dorinfo_lines(c.caller))), 0) << c.what;
    EXPECT_EQ(door_sys_bytes(), door_sys(c.expected)) << c.what;
    reset_run_state();
  }
}

TEST_F(DoorSysConversion, FailuresLeaveTheOldDoorSysUntouched) {
  struct Case {
    const char* what;
    std::string dorinfo_bytes;
    int status;
  };
  auto minutes = [](const char* text) {
    Caller caller;
    caller.minutes = text;
    return dorinfo(dorinfo_lines(caller));
  };
  std::vector<std::string> eleven = dorinfo_lines(Caller());
  eleven.pop_back();
  const Case cases[] = {
      {"minutes 32768", minutes("32768"), 6},
      {"minutes 32767.5", minutes("32767.5"), 6},
      {"minutes 1E400", minutes("1E400"), 6},
      {"minutes 1.5%", minutes("1.5%"), 13},
      {"eleven lines", dorinfo(eleven), 62},
      {"byte 26 after line 11",
       dorinfo(eleven) + "\x1a"
                         "60\r\n",
       62},
      {"DOS lines ended by a line feed only after line one", "X\r\n" + dorinfo(eleven, "\n"), 62},
  };
  for (const Case& c : cases) {
    write_file(dir / "DOOR.SYS", "old door.sys");
    EXPECT_EQ(convert(c.dorinfo_bytes), c.status) << c.what;
    EXPECT_EQ(read_file(dir / "DOOR.SYS"), "old door.sys") << c.what;
    EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}))
        << c.what;
    reset_run_state();
  }
}

TEST_F(DoorSysConversion, FilesAsCurrentBbsSoftwareWritesThem) {
  struct Case {
    const char* what;
    std::string dorinfo_bytes;
    Expected expected;
  };
  auto expect = [](auto change) {
    Expected expected = published;
    change(expected);
    return expected;
  };
  const std::vector<std::string> standard = dorinfo_lines(Caller());
  std::vector<std::string> thirteen = standard;
  thirteen.push_back("-1");
  std::string no_final_end = dorinfo(standard, "\n");
  no_final_end.pop_back();
  auto lines_with = [&](int number, const std::string& text) {
    std::vector<std::string> lines = standard;
    lines[static_cast<std::size_t>(number - 1)] = text;
    return lines;
  };
  const Case cases[] = {
      {"LF after every line, 12 lines", dorinfo(standard, "\n"), published},
      {"LF, 13 lines ending in -1", dorinfo(thirteen, "\n"), published},
      {"CR LF, 13 lines", dorinfo(thirteen), published},
      {"13th line empty", dorinfo(standard) + "\r\n", published},
      {"LF, no line end after the last line", no_final_end, published},
      {"CR only", dorinfo(standard, "\r"), published},
      {"bare rate 57600 on LF lines", dorinfo(lines_with(5, "57600"), "\n"),
       expect([](Expected& e) { e.rate = "57600", e.parity = ""; })},
      {"38400 BAUD-R,N,8,1", dorinfo(lines_with(5, "38400 BAUD-R,N,8,1")),
       expect([](Expected& e) { e.rate = "38400", e.parity = "R"; })},
      {"port with its colon", dorinfo(lines_with(4, "COM1:"), "\n"), published},
      {"local port COM0", dorinfo(lines_with(4, "COM0"), "\n"),
       expect([](Expected& e) { e.port = "COM0:"; })},
      {"line 6 with a leading blank", dorinfo(lines_with(6, " 0"), "\n"), published},
      {"empty last name", dorinfo(lines_with(8, ""), "\n"),
       expect([](Expected& e) { e.name = "JANE "; })},
      {"whole alias on line 7", dorinfo(lines_with(8, ""), "\n"),
       expect([](Expected& e) { e.name = "JANE "; })},
      {"UTF-8 name", dorinfo(lines_with(7, "J\xc3\xb6rg"), "\n"),
       expect([](Expected& e) { e.name = "J\xc3\xb6rg CALLER"; })},
      {"CP437 name", dorinfo(lines_with(7, "J\x94rg")),
       expect([](Expected& e) { e.name = "J\x94rg CALLER"; })},
      {"minutes 32767", dorinfo(lines_with(12, "32767"), "\n"),
       expect([](Expected& e) { e.seconds = "1966020", e.minutes = "32767"; })},
      {"minutes 0", dorinfo(lines_with(12, "0"), "\n"),
       expect([](Expected& e) { e.seconds = "0", e.minutes = "0"; })},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.dorinfo_bytes), 0) << c.what;
    EXPECT_EQ(door_sys_bytes(), door_sys(c.expected)) << c.what;
    reset_run_state();
  }
}

TEST(StrictReader, TakesDigitsAndASignOnly) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  const Case cases[] = {
      {"3600", 3600},     {"-300", -300},         {"0", 0},
      {" 3600 ", {}},     {"3600 ", {}},          {" 3600", {}},
      {"", {}},           {"-", {}},              {"+5", {}},
      {"1966020", 1966020}, {"-2147483648", -2147483648LL}, {"2147483648", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(strict_integer(c.text), c.value) << "'" << c.text << "'";
}

TEST_F(DoorSysConversion, AnAliasWithBlanksStaysWhole) {
  Caller caller;
  caller.first_name = "THE DARK KNIGHT";
  caller.last_name = "";
  ASSERT_EQ(convert(dorinfo(dorinfo_lines(caller), "\n")), 0);
  Expected expected = published;
  expected.name = "THE DARK KNIGHT ";
  EXPECT_EQ(door_sys_bytes(), door_sys(expected));
}

TEST_F(DoorSysConversion, ThePasswordComesFromTheSetting) {
  settings.password = "S3CRET";
  ASSERT_EQ(convert(dorinfo(dorinfo_lines(Caller()))), 0);
  EXPECT_EQ(door_sys_bytes(), door_sys(published, "S3CRET"));
}

TEST_F(DoorSysConversion, TheCompletionMessageCoversTheCaption) {
  ASSERT_EQ(convert(dorinfo(dorinfo_lines(Caller()))), 0);
  EXPECT_EQ(screen_text(19, 20, 58), "   Dorinfo1.Def Successfully Created   ");
  EXPECT_EQ(console_cell_attribute(19, 20), 0x1E);  // yellow on blue
  EXPECT_EQ(console_cursor(), std::make_pair(20, 1));
}

}  // namespace
}  // namespace quilmar::testing
