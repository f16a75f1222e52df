// The drop files a run asks for, written by the real binary: all of them at once as their
// readers read them, and a failure half-way that leaves every old file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/golden_layouts.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

const char* const every_file =
    "QUILMAR_WRITE='door.sys DOOR32.SYS,chain.txt,DOORFILE.SR CALLINFO.BBS sfdoors.dat "
    "tribbs.sys'";

struct Written {
  const char* name;  // as a new one is named on Linux
  const char* layout;
};
const Written written[] = {
    {"DOOR.SYS", "door_sys_31"},      {"door32.sys", "door32_sys"},
    {"CHAIN.TXT", "chain_txt"},       {"DOORFILE.SR", "doorfile_sr"},
    {"CALLINFO.BBS", "callinfo_bbs"}, {"SFDOORS.DAT", "sfdoors_dat"},
    {"TRIBBS.SYS", "tribbs_sys"},
};

class DropFilesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((work / "node1").c_str(), 0755);
    ::mkdir((work / "doors").c_str(), 0755);
    write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  }
  // Every file there, each with an old content of its own.
  void put_old_files() {
    for (const Written& file : written) {
      write_file(work / (std::string("doors/") + file.name), std::string("old ") + file.name);
    }
  }
  void expect_old_files() {
    std::vector<std::string> names;
    for (const Written& file : written) {
      EXPECT_EQ(read_file(work / (std::string("doors/") + file.name)),
                std::string("old ") + file.name);
      names.push_back(file.name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(directory_names(work / "doors"), names) << "a temporary was left";
  }
  TempDir work;
};

TEST_F(DropFilesEndToEnd, EveryFileAtOnce) {
  const Streams run = run_with_streams("node1 doors", work.path(), every_file);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  std::vector<std::string> names;
  for (const Written& file : written) {
    EXPECT_EQ(read_file(work / (std::string("doors/") + file.name)),
              golden_drop_file(file.layout, "a remote caller"))
        << file.name;
    names.push_back(file.name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(directory_names(work / "doors"), names);
  // The log of the screen: the message names every file, on three of the frame's rows.
  EXPECT_NE(run.output.find("Tribbs.Sys Successfully Created"), std::string::npos) << run.output;
}

TEST_F(DropFilesEndToEnd, DoorSysInFiftyTwoLinesBesideDoor32Sys) {
  const Streams run = run_with_streams(
      "node1 doors", work.path(),
      "QUILMAR_WRITE=DOOR.SYS,DOOR32.SYS QUILMAR_DOOR_SYS_LINES=52 QUILMAR_DOOR32_HANDLE=1234");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), golden_drop_file("door_sys_52", "a remote caller"));
  std::string door32 = golden_drop_file("door32_sys", "a remote caller");
  door32.replace(0, 6, "2\r\n1234\r\n");  // comm type 2, and the handle passed on
  EXPECT_EQ(read_file(work / "doors/door32.sys"), door32);
}

TEST_F(DropFilesEndToEnd, AReadOnlyChainTxtLeavesEveryOldFile) {
  put_old_files();
  ::chmod((work / "doors/CHAIN.TXT").c_str(), 0444);
  const Streams run = run_with_streams("node1 doors", work.path(), every_file);
  EXPECT_EQ(run.status, 75);
  EXPECT_EQ(run.errors,
            "quilmar: error 75 (Path/File Access Error): " + work / "doors/CHAIN.TXT\n");
  expect_old_files();
}

// The third file's temporary meets a full disk after the first two were written.
TEST_F(DropFilesEndToEnd, AFullDiskAtTheThirdTemporaryLeavesEveryOldFile) {
#ifdef QUILMAR_SANITIZE
  GTEST_SKIP() << "the sanitizer runtime's own calls would be injected too";
#endif
  if (!emulator().empty()) GTEST_SKIP() << "strace would trace the emulator, not the program";
  put_old_files();
  // With standard output redirected, the writes before the log are the temporaries', one each.
  const Streams run = run_with_streams(
      "node1 doors", work.path(),
      every_file +
          std::string(" strace -f -qq -o /dev/null -e inject=write:error=ENOSPC:when=3 env"));
  EXPECT_EQ(run.status, 61);
  // The failure names the file as the program names it, DOOR.SYS's neighbour CHAIN.TXT.
  EXPECT_EQ(run.errors, "quilmar: error 61 (Disk Full): " +
                            work / "doors/CHAIN.TXT: No space left on device\n");
  expect_old_files();
}

// A signal when every file is complete and the first is about to be put in place: the way out
// removes every temporary, all seven, and no old file is touched.
TEST_F(DropFilesEndToEnd, ASignalBeforeTheFirstReplacementRemovesEveryTemporary) {
#ifdef QUILMAR_SANITIZE
  GTEST_SKIP() << "the sanitizer runtime's own calls would be injected too";
#endif
  if (!emulator().empty()) GTEST_SKIP() << "strace would trace the emulator, not the program";
  put_old_files();
  const Streams run = run_with_streams(
      "node1 doors", work.path(),
      every_file +
          std::string(" strace -f -qq -o /dev/null -e inject=rename:error=EIO:signal=TERM:when=1 env"));
  EXPECT_EQ(run.status, 128 + 15);
  expect_old_files();
}

TEST_F(DropFilesEndToEnd, BadSettingsAreErrorFiveWithNothingWritten) {
  struct Case {
    const char* settings;
    const char* line;
  };
  const Case cases[] = {
      {"QUILMAR_WRITE=DOOR.SYS,USERINFO.DAT",
       "QUILMAR_WRITE=\"DOOR.SYS,USERINFO.DAT\" names USERINFO.DAT, which is none of DOOR.SYS, "
       "DOOR32.SYS, CHAIN.TXT, DOORFILE.SR, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS"},
      {"QUILMAR_WRITE=', ,'", "QUILMAR_WRITE=\", ,\" names no drop file"},
      {"QUILMAR_WRITE='CHAIN.TXT chain.txt'",
       "QUILMAR_WRITE=\"CHAIN.TXT chain.txt\" names chain.txt twice"},
      {"QUILMAR_DOOR_SYS_LINES=40", "QUILMAR_DOOR_SYS_LINES=\"40\" is not 31 or 52"},
      {"QUILMAR_DOOR32_HANDLE=-1",
       "QUILMAR_DOOR32_HANDLE=\"-1\" is not a handle from 0 to 2147483647"},
  };
  put_old_files();
  for (const Case& c : cases) {
    const Streams run = run_with_streams("node1 doors", work.path(), c.settings);
    EXPECT_EQ(run.status, 5) << c.settings;
    EXPECT_EQ(run.errors, std::string("quilmar: error 5 (Illegal Function Call): ") + c.line + "\n")
        << c.settings;
    expect_old_files();
  }
}

}  // namespace
}  // namespace quilmar::testing
