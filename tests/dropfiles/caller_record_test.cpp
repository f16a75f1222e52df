#include "dropfiles/caller_record.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/drop_files.h"
#include "support/run_error_code.h"

namespace quilmar::testing {
namespace {

// What each layout takes from line 4 and line 5; the rest of the caller is checked line by line
// through DOOR.SYS.
TEST(CallerRecord, ThePortAndTheConnection) {
  struct Case {
    const char* port_line;
    PortKind kind;
    const char* number;
    const char* connection;
    const char* baud;
    const char* framing;  // data bits, parity, stop bits
    bool error_correcting;
  };
  const Case cases[] = {
      {"COM1", PortKind::numbered, "1", "2400 BAUD,N,8,1", "2400", "8N1", false},
      {" com02: ", PortKind::numbered, "2", "14400 BAUD,E,7,1", "14400", "7E1", false},
      {"COM 12", PortKind::numbered, "12", "38400 BAUD-R,N,8,1", "38400", "8N1", true},
      {"0", PortKind::local, "", "0 BAUD", "0", "8N1", false},
      {"Local", PortKind::local, "", "", "", "8N1", false},
      {"", PortKind::local, "", "57600", "57600", "8N1", false},
      {"TELNET", PortKind::other, "", "115200 BAUD,N,8,1", "115200", "8N1", false},
      {"FOSSIL", PortKind::other, "", "FOSSIL BAUD,N,8,1", "FOSSIL", "8N1", false},
      {"COM1:2400", PortKind::other, "", " 2400 BAUD,O,7,2", "", "7O2", false},
      // Framing characters that name nothing give the usual 8N1.
      {"COM3", PortKind::numbered, "3", "9600 BAUD,X,9,3", "9600", "8N1", false},
      {"COM4", PortKind::numbered, "4", "9600 BAUD,", "9600", "8N1", false},
  };
  for (const Case& c : cases) {
    const DorinfoRecord dorinfo = dorinfo_record_with({{4, c.port_line}, {5, c.connection}});
    const CallerRecord caller = read_caller(dorinfo, "DORINFO1.DEF");
    EXPECT_EQ(caller.port_line, c.port_line);
    EXPECT_EQ(caller.port.kind, c.kind) << c.port_line;
    EXPECT_EQ(caller.port.number, c.number) << c.port_line;
    EXPECT_EQ(caller.baud_text, c.baud) << c.connection;
    EXPECT_EQ(std::string(caller.data_bits) + std::string(caller.parity_text) +
                  std::string(caller.stop_bits),
              c.framing)
        << c.connection;
    EXPECT_EQ(caller.error_correcting, c.error_correcting) << c.connection;
  }
}

TEST(CallerRecord, TheMinutesAndTheSeconds) {
  struct Case {
    const char* minutes;
    int minutes_remaining;
    int seconds_remaining;
  };
  const Case cases[] = {
      {"60", 60, 3600}, {"2.5", 2, 120},           {"-5", -5, -300},
      {"abc", 0, 0},    {"32767", 32767, 1966020}, {"-32768.5", -32768, -1966080},
  };
  for (const Case& c : cases) {
    // The record views the lines: they outlive it.
    const DorinfoRecord dorinfo = dorinfo_record_with({{12, c.minutes}});
    const CallerRecord caller = read_caller(dorinfo, "DORINFO1.DEF");
    EXPECT_EQ(caller.minutes_text, c.minutes);
    EXPECT_EQ(caller.minutes_remaining, c.minutes_remaining) << c.minutes;
    EXPECT_EQ(caller.seconds_remaining, c.seconds_remaining) << c.minutes;
  }
}

TEST(CallerRecord, ANameLongerThanATextIsErrorFive) {
  const DorinfoRecord dorinfo =
      dorinfo_record_with({{7, std::string(20000, 'a')}, {8, std::string(12767, 'b')}});
  const Failure failure = failure_of([&] { read_caller(dorinfo, "dorinfo2.def"); });
  EXPECT_EQ(code_number(failure.code), 5);
  EXPECT_EQ(failure.subject, "DORINFO2.DEF lines 7 and 8");
  EXPECT_EQ(failure.host_reason, "the name is longer than 32767 characters");
  // One byte less fits a text: lines 7 and 8 joined by their blank.
  const DorinfoRecord longest =
      dorinfo_record_with({{7, std::string(20000, 'a')}, {8, std::string(12766, 'b')}});
  EXPECT_EQ(code_of([&] { read_caller(longest, "DORINFO1.DEF"); }), 0);
}

// The name is checked before the minutes: a drop file with both faults is error 5.
TEST(CallerRecord, MinutesThatDoNotConvertRaiseAfterTheName) {
  struct Case {
    const char* minutes;
    int code;
  };
  const Case cases[] = {
      {"32768", 6}, {"32767.5", 6}, {"1E400", 6}, {"1.5%", 13}, {"-32768.5", 0},
  };
  for (const Case& c : cases) {
    const DorinfoRecord dorinfo = dorinfo_record_with({{12, c.minutes}});
    const Failure failure = failure_of([&] { read_caller(dorinfo, "dorinfo7.def"); });
    EXPECT_EQ(code_number(failure.code), c.code) << c.minutes;
    // The line at fault is named, in the drop file the sysop set.
    if (c.code != 0) {
      EXPECT_EQ(failure.subject, "DORINFO7.DEF line 12") << c.minutes;
    }
  }
  const DorinfoRecord both = dorinfo_record_with(
      {{7, std::string(20000, 'a')}, {8, std::string(12767, 'b')}, {12, "32768"}});
  EXPECT_EQ(code_of([&] { read_caller(both, "DORINFO1.DEF"); }), 5);
}

}  // namespace
}  // namespace quilmar::testing
