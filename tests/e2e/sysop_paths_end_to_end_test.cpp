// The paths sysops really take: drive mappings beside a working directory, a working directory
// that is gone, names DOS forbids, dangling links, quoted directories with blanks, and who may
// read a new DOOR.SYS. Each must touch this caller's files and no other's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

class SysopPaths : public ::testing::Test {
 protected:
  // A directory with this caller's DORINFO1.DEF in it.
  void node(const std::string& relative, const std::string& dorinfo = published_dorinfo()) {
    // The directory may lie several levels down. In the next line / binds tighter than +, so the
    // file name is appended to the finished path.
    make_directory(work / relative);
    write_file(work / relative + "/DORINFO1.DEF", dorinfo);
  }
  RedirectedRun run(const std::string& arguments, const std::string& from,
                    const std::string& settings = "") {
    // The settings are shell text put before the command, so a test can pass variables here. Sound
    // is off because a missing drop file would otherwise play its report in real time.
    return run_redirected(arguments + " 2>/dev/null", from, "QUILMAR_SOUND=off " + settings);
  }
  TempDir work;
};

// Changing entry 7 is enough to tell the callers apart: element 9 of the DOOR.SYS lines then reads
// "ANOTHER CALLER" instead of "JANE CALLER".
const std::string another_caller = dorinfo_with({{7, "ANOTHER"}});

TEST_F(SysopPaths, ADriveMappingNeverMovesTheWorkingDirectory) {
  node("srv/bbs/node7");
  node("srv/bbs/node1");
  // Drive C: mapped to another tree, which holds another caller's drop file.
  node("srv/dos/c", another_caller);
  node("srv/dos/c/BBS/NODE1", another_caller);
  const std::string mapping = "QUILMAR_DRIVE_C=" + work / "srv/dos/c";
  struct Case {
    const char* what;
    std::string arguments;
    std::string from;     // below the work directory
    std::string written;  // where DOOR.SYS must appear, below the work directory
  };
  // The doubled backslashes are C++ escapes for single ones, and the single quotes keep the shell
  // from consuming those. The upper-case NODE1 in the second case has to find the lower-case
  // node1.
  const Case cases[] = {
      {"no arguments", "", "srv/bbs/node7", "srv/bbs/node7"},
      {"relative DOS names", "NODE1 NODE1", "srv/bbs", "srv/bbs/node1"},
      {"a leading backslash is on C: as mapped", "'\\BBS\\NODE1' '\\BBS\\NODE1'", "srv/bbs",
       "srv/dos/c/BBS/NODE1"},
      {"a drive letter is on that drive", "'C:\\BBS\\NODE1' 'C:\\BBS\\NODE1'", "srv/bbs",
       "srv/dos/c/BBS/NODE1"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(c.arguments, work / c.from, mapping).status, 0) << c.what;
    // The last two cases write to the same place, so the file is removed after each check; a
    // leftover would otherwise pass for the next run's output.
    const std::vector<std::string> door_sys =
        door_sys_lines_of(read_file(work / c.written + "/DOOR.SYS"));
    const bool other = c.written.find("dos/c") != std::string::npos;
    EXPECT_EQ(door_sys.at(9), other ? "ANOTHER CALLER" : "JANE CALLER") << c.what;
    ::unlink((work / c.written + "/DOOR.SYS").c_str());
  }
  // The mapped root itself was never touched by the runs from the working directory.
  EXPECT_EQ(directory_names(work / "srv/dos/c"), (std::vector<std::string>{"BBS", "DORINFO1.DEF"}));
  // The root's own drop file is the bait here: a run without arguments that moved to the mapped
  // drive would have read it and left a DOOR.SYS beside it.
  EXPECT_EQ(read_file(work / "srv/dos/c/DORINFO1.DEF"), another_caller);
}

struct GoneCase {
  const char* what;
  std::string arguments;  // <work> stands for the work directory
  int status;
};

// GoogleTest finds this by the type's namespace and prints the case's description on failure,
// instead of the bytes of the struct.
void PrintTo(const GoneCase& c, std::ostream* out) {
  *out << c.what;
}

class AWorkingDirectoryThatIsGone : public SysopPaths,
                                    public ::testing::WithParamInterface<GoneCase> {};

TEST_P(AWorkingDirectoryThatIsGone, IsPathNotFound) {
  const GoneCase& c = GetParam();
  node("node1");
  make_directory(work / "doors");
  make_directory(work / "gone");
  // Whatever the root holds now stays so: nothing is read or written there instead.
  const std::vector<std::string> root_before = directory_names("/");
  std::string arguments = c.arguments;
  // The temporary directory is known only once the test runs, so the table holds a placeholder.
  // Each pass replaces one, six characters long, until none is left: "<work>/node1 <work>/doors"
  // takes two passes.
  for (std::size_t at; (at = arguments.find("<work>")) != std::string::npos;) {
    arguments.replace(at, 6, work.path());
  }
  // The shell starts inside the directory and removes it by its absolute path before quilmar
  // starts, so quilmar inherits a working directory that no longer exists.
  const RedirectedRun result =
      run_redirected(arguments + " 2>/dev/null", work / "gone",
                     "rmdir " + shell_quote(work / "gone") + " && QUILMAR_SOUND=off");
  EXPECT_EQ(result.status, c.status) << c.what;
  // A lost working directory taken as an empty prefix would turn "doors" into "/doors", which this
  // comparison would show. It also means that nothing else may add or remove names in the root
  // meanwhile.
  EXPECT_EQ(directory_names("/"), root_before);
  if (c.status == 0) {
    EXPECT_EQ(directory_names(work / "doors"), std::vector<std::string>{"DOOR.SYS"});
    EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), published_door_sys());
  } else {
    EXPECT_TRUE(directory_names(work / "doors").empty());
  }
}

// node1 and doors do exist in the work directory, but the relative names would have to be looked
// up from the removed one. Only the absolute paths do without it, hence status 0.
const GoneCase gone_cases[] = {
    {"no arguments", "", 76},
    {"relative directories", "node1 doors", 76},
    {"absolute directories still serve", "<work>/node1 <work>/doors", 0},
};

INSTANTIATE_TEST_SUITE_P(SysopPaths, AWorkingDirectoryThatIsGone, ::testing::ValuesIn(gone_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

struct ForbiddenNameCase {
  const char* what;
  const char* typed;
  bool has_dorinfo;
  int status;
};

void PrintTo(const ForbiddenNameCase& c, std::ostream* out) {
  *out << c.what;
}

class NamesDosForbids : public SysopPaths,
                        public ::testing::WithParamInterface<ForbiddenNameCase> {};

TEST_P(NamesDosForbids, AreUsedAsTyped) {
  const ForbiddenNameCase& c = GetParam();
  make_directory(work / "doors");
  // Both patterns, node? and node*, would match these three names. They hold another caller's drop
  // file, so a name expanded as a pattern would give the wrong DOOR.SYS or change one of them.
  for (const char* sibling : {"node1", "node2", "nodes"}) node(sibling, another_caller);
  const std::string directory = work / c.typed;
  make_directory(directory);
  if (c.has_dorinfo) write_file(directory + "/DORINFO1.DEF", published_dorinfo());
  // The single quotes stop the shell from expanding the pattern, so quilmar itself receives the
  // question mark or asterisk.
  const RedirectedRun result = run("'" + std::string(c.typed) + "' doors", work.path());
  EXPECT_EQ(result.status, c.status) << c.typed;
  if (c.has_dorinfo) {
    EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), published_door_sys()) << c.typed;
    EXPECT_EQ(read_file(directory + "/DORINFO1.DEF"), published_dorinfo()) << c.typed;
  } else {
    // The probe's file is gone again, and no pattern reached the other nodes.
    EXPECT_TRUE(directory_names(directory).empty()) << c.typed;
    EXPECT_TRUE(directory_names(work / "doors").empty()) << c.typed;
  }
  for (const char* sibling : {"node1", "node2", "nodes"}) {
    EXPECT_EQ(read_file(work / sibling + "/DORINFO1.DEF"), another_caller) << c.typed;
  }
}

const ForbiddenNameCase forbidden_name_cases[] = {
    {"a question mark, with a drop file", "node?", true, 0},
    {"an asterisk, with a drop file", "node*", true, 0},
    {"a question mark, without a drop file", "node?", false, 1},
    {"an asterisk, without a drop file", "node*", false, 1},
};

INSTANTIATE_TEST_SUITE_P(SysopPaths, NamesDosForbids, ::testing::ValuesIn(forbidden_name_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

TEST_F(SysopPaths, ADanglingLinkIsAMissingDropFile) {
  make_directory(work / "node1");
  make_directory(work / "doors");
  // The target is relative to node1, where no gone.def exists. Anything created by writing through
  // the link would therefore show up in the listing of node1 below.
  ASSERT_EQ(::symlink("gone.def", (work / "node1/DORINFO1.DEF").c_str()), 0);
  int status = -1;
  // The order of the redirections matters: standard error goes to the pipe first and only then is
  // standard output discarded. The other way round, both would be discarded.
  const std::string errors =
      shell_output("cd " + shell_quote(work.path()) + " && QUILMAR_SOUND=off " + quilmar_command() +
                       " node1 doors </dev/null 2>&1 >/dev/null",
                   &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, "quilmar: no DORINFO1.DEF with content in " + work / "node1" + "\n");
  // The link is as it was, and nothing was made at or through it.
  struct stat link {};
  // lstat looks at the link itself; stat would follow it and fail on the missing target.
  ASSERT_EQ(::lstat((work / "node1/DORINFO1.DEF").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(directory_names(work / "node1"), std::vector<std::string>{"DORINFO1.DEF"});
  EXPECT_TRUE(directory_names(work / "doors").empty());
}

// doors serves as a target name elsewhere but is a source here, with its own caller. Splitting at
// the first blank gives PLAIN for "doors my doors/game", while the two quoted arguments must give
// QUOTED; a split there would look for a source called "my".
TEST_F(SysopPaths, TwoArgumentsAreTheTwoDirectoriesWhole) {
  node("my bbs/node1", dorinfo_with({{7, "QUOTED"}}));
  node("doors", dorinfo_with({{7, "PLAIN"}}));
  make_directory(work / "my doors/game");
  struct Case {
    const char* what;
    std::string arguments;  // shell words
    std::string caller;     // whose DOOR.SYS lands in "my doors/game"
  };
  const Case cases[] = {
      {"a quoted source with a blank", "'my bbs/node1' 'my doors/game'", "QUOTED CALLER"},
      {"end blanks removed, inside kept", "'  my bbs/node1 ' ' my doors/game  '", "QUOTED CALLER"},
      // Any other count keeps the command tail's rule: split at its first blank.
      {"one argument holding both", "'doors my doors/game'", "PLAIN CALLER"},
      {"three words: the target is the second and the third", "doors my doors/game",
       "PLAIN CALLER"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(c.arguments, work.path()).status, 0) << c.what;
    EXPECT_EQ(door_sys_lines_of(read_file(work / "my doors/game/DOOR.SYS")).at(9), c.caller)
        << c.what;
    ::unlink((work / "my doors/game/DOOR.SYS").c_str());
  }
}

TEST_F(SysopPaths, ANewDoorSysIsReadableByNoMoreThanItsDropFile) {
  struct Case {
    mode_t source;
    const char* umask;
    mode_t door_sys;
  };
  // In each row group and others get the drop file's bits less the umask, and the owner can read
  // and write. So 0666 under 002 gives 0664, and 0444 under 022 gives 0644.
  const Case cases[] = {
      {0600, "022", 0600}, {0640, "022", 0640}, {0644, "022", 0644},
      {0444, "022", 0644}, {0644, "077", 0600}, {0666, "002", 0664},
  };
  node("node1");
  make_directory(work / "doors");
  for (const Case& c : cases) {
    ::chmod((work / "node1/DORINFO1.DEF").c_str(), c.source);
    ::unlink((work / "doors/DOOR.SYS").c_str());
    // The umask is set in the shell that runs quilmar, which leaves the test process's own umask
    // alone.
    ASSERT_EQ(run_redirected("node1 doors", work.path(),
                             std::string("umask ") + c.umask + " && QUILMAR_SOUND=off")
                  .status,
              0)
        << std::oct << c.source;
    struct stat status {};
    ASSERT_EQ(::stat((work / "doors/DOOR.SYS").c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 07777, c.door_sys)
        << std::oct << c.source << " under umask " << c.umask;
  }
  // A DOOR.SYS that exists keeps its own mode.
  ::chmod((work / "doors/DOOR.SYS").c_str(), 0664);
  ::chmod((work / "node1/DORINFO1.DEF").c_str(), 0600);
  // The drop file is now narrower than the existing DOOR.SYS, so copying its mode again would turn
  // 0664 into 0600.
  ASSERT_EQ(run("node1 doors", work.path()).status, 0);
  struct stat status {};
  ASSERT_EQ(::stat((work / "doors/DOOR.SYS").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
}

TEST_F(SysopPaths, RunAsRootANewDoorSysTakesTheDropFilesOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  node("node1");
  make_directory(work / "doors");
  // User and group differ from each other and from root's 0, so a swapped pair or a change of
  // owner that never happened fails the checks.
  ASSERT_EQ(::chown((work / "node1/DORINFO1.DEF").c_str(), 4321, 4322), 0);
  ASSERT_EQ(run("node1 doors", work.path()).status, 0);
  struct stat status {};
  ASSERT_EQ(::stat((work / "doors/DOOR.SYS").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
  // One that exists keeps its owner.
  ASSERT_EQ(::chown((work / "doors/DOOR.SYS").c_str(), 0, 0), 0);
  // The drop file still belongs to 4321, so taking over its owner a second time would show as a
  // user other than 0.
  ASSERT_EQ(run("node1 doors", work.path()).status, 0);
  ASSERT_EQ(::stat((work / "doors/DOOR.SYS").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
}

}  // namespace
}  // namespace quilmar::testing
