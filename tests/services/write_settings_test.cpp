/*
 * Table-driven checks of three setting parsers: the list of drop files to write, the DOOR.SYS line
 * count and the DOOR32 handle. Each case runs its parser inside a lambda given to failure_of or
 * code_of, and a code of 5 is expected for a refused value, 0 for an accepted one. The parsed
 * result is compared only for accepted values. The list and handle tests also compare the whole
 * error text of refused ones.
 */
#include "services/write_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_error_code.h"

namespace quilmar::testing {
namespace {

// The names of the files a value asks for, in the order they are put in place.
std::string names_of(const std::vector<DropFile>& files) {
  // Every name gets a trailing space, the last one too, so the expected strings in the table end
  // in a space.
  std::string names;
  for (const DropFile file : files) names += std::string(drop_file_name(file)) + " ";
  return names;
}

TEST(WriteSettings, TheDropFilesToWrite) {
  struct Case {
    const char* value;
    const char* names;  // in the order written; nullptr: error 5 with this line
    const char* line = "";
  };
  // Spaces and commas both separate names and runs of them count as one, but a semicolon stays
  // part of the name. An empty value gives DOOR.SYS, while one of separators alone is an error.
  // Names match in any case, so chain.txt and CHAIN.TXT are a duplicate.
  const Case cases[] = {
      {"", "DOOR.SYS "},
      {"DOOR.SYS", "DOOR.SYS "},
      {"door32.sys", "DOOR32.SYS "},
      {"DOOR.SYS,DOOR32.SYS", "DOOR.SYS DOOR32.SYS "},
      // Put in place in the table's order, DOOR.SYS first, whatever the order named.
      {"tribbs.sys chain.txt,Door.Sys", "DOOR.SYS CHAIN.TXT TRIBBS.SYS "},
      {" , DOORFILE.SR ,, CALLINFO.BBS , ", "DOORFILE.SR CALLINFO.BBS "},
      {"DOOR.SYS DOOR32.SYS CHAIN.TXT DOORFILE.SR CALLINFO.BBS SFDOORS.DAT TRIBBS.SYS",
       "DOOR.SYS DOOR32.SYS CHAIN.TXT DOORFILE.SR CALLINFO.BBS SFDOORS.DAT TRIBBS.SYS "},
      {"DOOR.SYS,USERINFO.DAT", nullptr,
       "QUILMAR_WRITE=\"DOOR.SYS,USERINFO.DAT\" names USERINFO.DAT, which is none of DOOR.SYS, "
       "DOOR32.SYS, CHAIN.TXT, DOORFILE.SR, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS"},
      {"DORINFO1.DEF", nullptr,
       "QUILMAR_WRITE=\"DORINFO1.DEF\" names DORINFO1.DEF, which is none of DOOR.SYS, "
       "DOOR32.SYS, CHAIN.TXT, DOORFILE.SR, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS"},
      {"chain.txt CHAIN.TXT", nullptr,
       "QUILMAR_WRITE=\"chain.txt CHAIN.TXT\" names CHAIN.TXT twice"},
      {" , ,", nullptr, "QUILMAR_WRITE=\" , ,\" names no drop file"},
      {"DOOR.SYS;DOOR32.SYS", nullptr,
       "QUILMAR_WRITE=\"DOOR.SYS;DOOR32.SYS\" names DOOR.SYS;DOOR32.SYS, which is none of "
       "DOOR.SYS, DOOR32.SYS, CHAIN.TXT, DOORFILE.SR, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS"},
  };
  for (const Case& c : cases) {
    std::vector<DropFile> files;
    const Failure failure = failure_of([&] { files = drop_files_setting(c.value); });
    EXPECT_EQ(code_number(failure.code), c.names == nullptr ? 5 : 0) << "'" << c.value << "'";
    if (c.names != nullptr) {
      EXPECT_EQ(names_of(files), c.names) << "'" << c.value << "'";
    } else {
      EXPECT_EQ(failure.subject, c.line) << "'" << c.value << "'";
    }
  }
}

TEST(WriteSettings, DoorSysLinesAndTheDoor32Handle) {
  struct LinesCase {
    const char* value;
    int lines;  // 0: error 5
  };
  // The match is on the exact text: 052 and a 52 after a space are refused although their number
  // is 52.
  const LinesCase lines_cases[] = {
      {"", 31}, {"31", 31}, {"52", 52}, {"32", 0}, {"052", 0}, {" 52", 0}, {"fifty-two", 0},
  };
  for (const LinesCase& c : lines_cases) {
    int lines = 0;
    const int code = code_of([&] { lines = door_sys_lines_setting(c.value); });
    EXPECT_EQ(code, c.lines == 0 ? 5 : 0) << "'" << c.value << "'";
    if (c.lines != 0) {
      EXPECT_EQ(lines, c.lines) << "'" << c.value << "'";
    }
  }
  struct HandleCase {
    const char* value;
    const char* handle;  // nullptr: error 5
  };
  // The limit is 2^31 - 1. 9999999999 has ten digits, as the limit has, so counting digits alone
  // would not refuse it.
  const HandleCase handle_cases[] = {
      {"", ""},
      {"0", "0"},
      {"1234", "1234"},
      {"2147483647", "2147483647"},
      {"2147483648", nullptr},
      {"9999999999", nullptr},
      {"12345678901", nullptr},
      {"-1", nullptr},
      {"01", nullptr},
      {"12 ", nullptr},
      {"0x10", nullptr},
  };
  for (const HandleCase& c : handle_cases) {
    Text handle;
    const Failure failure = failure_of([&] { handle = door32_handle_setting(c.value); });
    EXPECT_EQ(code_number(failure.code), c.handle == nullptr ? 5 : 0) << "'" << c.value << "'";
    if (c.handle != nullptr) {
      EXPECT_EQ(handle, c.handle) << "'" << c.value << "'";
    } else {
      // The message quotes the value unchanged, so the trailing space of "12 " must show in it.
      EXPECT_EQ(failure.subject, std::string("QUILMAR_DOOR32_HANDLE=\"") + c.value +
                                     "\" is not a handle from 0 to 2147483647");
    }
  }
}

}  // namespace
}  // namespace quilmar::testing
