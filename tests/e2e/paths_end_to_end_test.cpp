// Node and door directories as sysops type them, on real directories.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// Creates each level of an absolute path in turn: /tmp/a/b gives /tmp, /tmp/a and /tmp/a/b. The
// search starts at 1 to step over the leading slash. The result of mkdir is ignored because levels
// that already exist are expected, which also lets tests ask for the same directory twice.
void make_directories(const std::string& path) {
  std::string partial;
  for (std::size_t start = 1; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    partial = path.substr(0, end);
    ::mkdir(partial.c_str(), 0755);
    start = end + 1;
  }
}

class Paths : public ::testing::Test {
 protected:
  // A node directory with DORINFO1.DEF in it, below the work directory.
  void node(const std::string& relative) {
    make_directories(work / relative);
    write_file(work / relative + "/DORINFO1.DEF", published_dorinfo());
  }
  void directory(const std::string& relative) { make_directories(work / relative); }
  // Relative arguments are resolved from the directory given in from, which must already exist; an
  // empty one means the work directory itself.
  RedirectedRun run(const std::string& arguments, const std::string& from = "",
                    const std::string& settings = "") {
    return run_redirected(arguments, from.empty() ? work.path() : work / from,
                          "QUILMAR_SOUND=off " + settings);
  }
  TempDir work;
};

TEST_F(Paths, AsTyped) {
  const std::string long_name(60, 'n');
  // Three names of 60 characters and two slashes make 182 characters, past 128 even before the
  // work directory is put in front, while each single name stays within what a file system
  // accepts.
  const std::string deep = long_name + "/" + long_name + "/" + long_name;
  struct Case {
    const char* what;
    std::string source;  // created with DORINFO1.DEF, below the work directory
    std::string target;  // created, below the work directory
    std::string arguments;
    std::string from;     // the working directory, below the work directory
    std::string written;  // where DOOR.SYS must appear
  };
  // The slash operator binds tighter than plus, so each work path is complete before the blank and
  // the next argument are appended.
  const Case cases[] = {
      {"a dot directory, as dosemu keeps drive C", "home/.dosemu/drive_c/BBS/NODE1",
       "home/.dosemu/drive_c/DOORS/GAME",
       work / "home/.dosemu/drive_c/BBS/NODE1" + " " + work / "home/.dosemu/drive_c/DOORS/GAME", "",
       "home/.dosemu/drive_c/DOORS/GAME"},
      {"a path longer than 128 characters", deep + "/node1", deep + "/game",
       work / deep + "/node1 " + work / deep + "/game", "", deep + "/game"},
      {"a name with a plus", "node+1", "doors+games", "node+1 doors+games", "", "doors+games"},
      {"relative, plain", "node1", "doors", "node1 doors", "", "doors"},
      {"relative with ./", "node1", "doors", "./node1 ./doors/", "", "doors"},
      {"relative with ../", "node1", "doors", "../node1 ../doors", "elsewhere", "doors"},
  };
  // All cases share one work directory, and several write to doors. DOOR.SYS is therefore removed
  // after each case, or a leftover would pass for the next run's output.
  for (const Case& c : cases) {
    node(c.source);
    directory(c.target);
    // The case with ../ starts in elsewhere, a sibling of node1 and doors, so the directory has to
    // exist before the shell can change into it.
    if (!c.from.empty()) directory(c.from);
    const RedirectedRun result = run(c.arguments, c.from);
    EXPECT_EQ(result.status, 0) << c.what;
    EXPECT_EQ(read_file(work / c.written + "/DOOR.SYS"), published_door_sys()) << c.what;
    ::unlink((work / c.written + "/DOOR.SYS").c_str());
  }
}

// Both spellings exist side by side, so a search that ignored case could pick either. Each run
// must write to the one typed.
TEST_F(Paths, TheDirectoryTypedWinsOverOneThatDiffersInCase) {
  node("node1");
  directory("bbs/Doors/game");
  directory("bbs/doors/game");
  for (const std::string typed : {"bbs/doors/game", "bbs/Doors/game"}) {
    EXPECT_EQ(run("node1 " + typed).status, 0) << typed;
    EXPECT_TRUE(file_exists(work / typed + "/DOOR.SYS")) << typed;
    ::unlink((work / typed + "/DOOR.SYS").c_str());
  }
  // The loop removes only the file in the directory typed, so a DOOR.SYS also written to the other
  // one would still be here.
  EXPECT_TRUE(directory_names(work / "bbs/Doors/game").empty());
  EXPECT_TRUE(directory_names(work / "bbs/doors/game").empty());
}

// The first run types SRV/bbs/NODE1 for srv/BBS/Node1, where every part differs in case. Its
// output is removed before the second run, so the later check proves that the drive form worked
// too.
TEST_F(Paths, DosPathsStillWork) {
  node("srv/BBS/Node1");
  directory("srv/DOORS/Game");
  // The typed forms do not exist as such: the DOS rules find them, in any case.
  EXPECT_EQ(run("SRV/bbs/NODE1 srv/doors/game").status, 0);
  EXPECT_TRUE(file_exists(work / "srv/DOORS/Game/DOOR.SYS"));
  ::unlink((work / "srv/DOORS/Game/DOOR.SYS").c_str());
  // Drive D stands for srv, so D:\BBS\NODE1 leads to srv/BBS/Node1. The single quotes keep the
  // shell from consuming the backslashes.
  EXPECT_EQ(run("'D:\\BBS\\NODE1' 'd:\\doors\\game'", "", "QUILMAR_DRIVE_D=" + work / "srv").status,
            0);
  EXPECT_TRUE(file_exists(work / "srv/DOORS/Game/DOOR.SYS"));
  expect_strict_reader_accepts(read_file(work / "srv/DOORS/Game/DOOR.SYS"));
}

struct MissingCase {
  const char* what;
  const char* arguments;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
  *out << c.what;
}

class Missing : public Paths, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(Missing, InBothForms) {
  node("node1");
  directory("doors");
  // Status 76 means that a directory is not there. A node directory that exists but lacks its drop
  // file gives 1 instead, as the whole-name test below shows.
  EXPECT_EQ(run(GetParam().arguments).status, 76);
  EXPECT_FALSE(file_exists(work / "doors/DOOR.SYS"));
}

// The names nod1 and doorz are one letter away from directories that exist, so a near match must
// not be accepted for either argument.
const MissingCase missing_cases[] = {
    {"a relative source", "nod1 doors"},
    {"a relative target", "node1 doorz"},
    {"an absolute target", "node1 /nonexistent/doors"},
};

INSTANTIATE_TEST_SUITE_P(Paths, Missing, ::testing::ValuesIn(missing_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

TEST_F(Paths, TheDropFilesGoByTheirWholeNames) {
  directory("node1");
  directory("doors");
  // This name begins with the wanted one apart from letter case, so matching by prefix or by a
  // shortened extension would wrongly take it.
  write_file(work / "node1/dorinfo1.def.old", published_dorinfo());
  // Another caller's leftover is not DORINFO1.DEF: the path-error report.
  EXPECT_EQ(run("node1 doors").status, 1);
  EXPECT_EQ(directory_names(work / "node1"), (std::vector<std::string>{"dorinfo1.def.old"}));
  EXPECT_TRUE(directory_names(work / "doors").empty());

  // With the real drop file beside the leftover, the run must succeed, and the similarly named
  // backup in doors must keep its content.
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  write_file(work / "doors/door.sys.bak", "the sysop's backup");
  EXPECT_EQ(run("node1 doors").status, 0);
  EXPECT_EQ(read_file(work / "doors/door.sys.bak"), "the sysop's backup");
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), published_door_sys());
  EXPECT_EQ(directory_names(work / "doors"),
            (std::vector<std::string>{"DOOR.SYS", "door.sys.bak"}));

  // An existing door.sys in lower case is the one replaced.
  ::unlink((work / "doors/DOOR.SYS").c_str());
  // The upper-case file was removed first, leaving door.sys as the only match. Reading it back
  // under the lower-case name shows that the run replaced it and did not just create DOOR.SYS next
  // to it.
  write_file(work / "doors/door.sys", "old");
  EXPECT_EQ(run("node1 doors").status, 0);
  EXPECT_EQ(read_file(work / "doors/door.sys"), published_door_sys());
}

}  // namespace
}  // namespace quilmar::testing
