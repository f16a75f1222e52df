// The drop files as the program writes them: every file a run asks for, complete before the
// first is put in place, and the completion message naming them.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "support/drop_files.h"
#include "support/golden_layouts.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

constexpr const char* every_file =
    "DOOR.SYS,DOOR32.SYS,CHAIN.TXT,DOORFILE.SR,CALLINFO.BBS,SFDOORS.DAT,TRIBBS.SYS";

// The files of a run, each with its golden layout; DOOR32.SYS as a host whose names have case
// names a new one.
struct Written {
  const char* name;
  const char* layout;
};
const Written written[] = {
    {"DOOR.SYS", "door_sys_31"},      {"DOOR32.SYS", "door32_sys"},
    {"CHAIN.TXT", "chain_txt"},       {"DOORFILE.SR", "doorfile_sr"},
    {"CALLINFO.BBS", "callinfo_bbs"}, {"SFDOORS.DAT", "sfdoors_dat"},
    {"TRIBBS.SYS", "tribbs_sys"},
};

std::string new_name(const std::string& name) {
#ifdef _WIN32
  return name;
#else
  return name == "DOOR32.SYS" ? "door32.sys" : name;
#endif
}

class DropFiles : public ProgramFixture {
 protected:
  int convert() {
    write_file(dir / "DORINFO1.DEF", published_dorinfo());
    return run_program_with({});
  }
};

TEST_F(DropFiles, EveryFileAskedForAsItsReadersReadIt) {
  settings.drop_files = every_file;
  ASSERT_EQ(convert(), 0);
  std::vector<std::string> names = {"DORINFO1.DEF"};
  for (const Written& file : written) {
    EXPECT_EQ(read_file(dir / new_name(file.name)),
              golden_drop_file(file.layout, "a remote caller"))
        << file.name;
    names.push_back(new_name(file.name));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(directory_names(dir.path()), names);
}

TEST_F(DropFiles, DoorSysInFiftyTwoLines) {
  settings.door_sys_lines = "52";
  ASSERT_EQ(convert(), 0);
  EXPECT_EQ(read_file(dir / "DOOR.SYS"), golden_drop_file("door_sys_52", "a remote caller"));
}

// An existing file keeps its spelling; a new one is named as its readers look for it.
TEST_F(DropFiles, AnExistingFileKeepsItsName) {
  settings.drop_files = "door32.sys chain.txt";
  write_file(dir / "Door32.Sys", "old");
  write_file(dir / "chain.txt", "old");
  ASSERT_EQ(convert(), 0);
  EXPECT_EQ(read_file(dir / "Door32.Sys"), golden_drop_file("door32_sys", "a remote caller"));
  EXPECT_EQ(read_file(dir / "chain.txt"), golden_drop_file("chain_txt", "a remote caller"));
#ifdef _WIN32
  // Windows names have no letter case of their own: the file replaced is the one file of that
  // name, however the replacement spells it.
  EXPECT_EQ(directory_names(dir.path()).size(), 3u);
#else
  EXPECT_EQ(directory_names(dir.path()),
            (std::vector<std::string>{"DORINFO1.DEF", "Door32.Sys", "chain.txt"}));
#endif
}

// A failure before the first file is put in place leaves every old file whole and no temporary:
// CHAIN.TXT read-only, though DOOR.SYS before it could be written.
TEST_F(DropFiles, AFailureBeforeTheFirstReplacementLeavesEveryOldFile) {
  settings.drop_files = every_file;
  std::vector<std::string> names = {"DORINFO1.DEF"};
  for (const Written& file : written) {
    write_file(dir / file.name, std::string("old ") + file.name);
    names.push_back(file.name);
  }
  std::sort(names.begin(), names.end());
  set_read_only(dir / "CHAIN.TXT");
  EXPECT_EQ(convert(), 75);
  for (const Written& file : written) {
    EXPECT_EQ(read_file(dir / file.name), std::string("old ") + file.name);
  }
  EXPECT_EQ(directory_names(dir.path()), names);
  set_read_only(dir / "CHAIN.TXT", false);
}

#ifndef _WIN32
// A DOOR.SYS with a second link is rewritten in place, and only once every other file is
// complete: a failure before then leaves it too as it was.
TEST_F(DropFiles, AHardLinkedDoorSysIsRewrittenAfterTheOthersAreComplete) {
  settings.drop_files = "DOOR.SYS CHAIN.TXT";
  write_file(dir / "DOOR.SYS", "old DOOR.SYS");
  ASSERT_EQ(::link((dir / "DOOR.SYS").c_str(), (dir / "SHARED.SYS").c_str()), 0);
  write_file(dir / "CHAIN.TXT", "old CHAIN.TXT");
  set_read_only(dir / "CHAIN.TXT");
  EXPECT_EQ(convert(), 75);
  EXPECT_EQ(read_file(dir / "SHARED.SYS"), "old DOOR.SYS");
  set_read_only(dir / "CHAIN.TXT", false);
  reset_run_state();
  ASSERT_EQ(convert(), 0);
  EXPECT_EQ(read_file(dir / "SHARED.SYS"), golden_drop_file("door_sys_31", "a remote caller"));
  EXPECT_EQ(read_file(dir / "CHAIN.TXT"), golden_drop_file("chain_txt", "a remote caller"));
}
#endif

TEST_F(DropFiles, TheCompletionMessageNamesTheFiles) {
  struct Case {
    const char* files;
    std::vector<std::string> rows;  // rows 19 on, columns 20 to 58
  };
  const Case cases[] = {
      {"", {"     Door.Sys Successfully Created     "}},
      {"DOOR32.SYS", {"    Door32.Sys Successfully Created    "}},
      {"DOOR.SYS DOOR32.SYS",
       {"         Door.Sys, Door32.Sys          ", "         Successfully Created          "}},
      {every_file,
       {"   Door.Sys, Door32.Sys, Chain.Txt,    ", "Doorfile.Sr, Callinfo.Bbs, Sfdoors.Dat,",
        "    Tribbs.Sys Successfully Created    "}},
  };
  for (const Case& c : cases) {
    settings.drop_files = c.files;
    ASSERT_EQ(convert(), 0) << c.files;
    for (std::size_t index = 0; index < c.rows.size(); ++index) {
      const int row = 19 + static_cast<int>(index);
      EXPECT_EQ(screen_text(row, 20, 58), c.rows[index]) << c.files << ", row " << row;
      EXPECT_EQ(console_cell_attribute(row, 20), 0x1E) << c.files;  // yellow on blue
    }
    reset_run_state();
  }
}

}  // namespace
}  // namespace quilmar::testing
