#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

TEST(Install, TheInstalledProgramAndItsManualPage) {
  TempDir prefix;
  int status = -1;
  shell_output("cmake --install " + shell_quote(QUILMAR_BUILD_DIR) + " --prefix " +
                   shell_quote(prefix.path()) + " >/dev/null 2>&1",
               &status);
  ASSERT_EQ(status, 0);
  const std::string manual = prefix / "share/man/man1/quilmar.1";
  ASSERT_TRUE(file_exists(manual));
  // The manual page is clean roff: man reports no warnings for it.
  const std::string warnings =
      shell_output("MANWIDTH=80 man --warnings -l " + shell_quote(manual) + " 2>&1 >/dev/null");
  EXPECT_EQ(warnings, "");

  TempDir work;
  write_file(work / "DORINFO1.DEF",
             read_file(std::string(QUILMAR_SOURCE_DIR) + "/samples/node1/DORINFO1.DEF"));
  const RedirectedRun run = run_redirected(". .", work.path(), "", prefix / "bin/quilmar");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(work / "DOOR.SYS").substr(0, 7), "COM1:\r\n");
  expect_strict_reader_accepts(read_file(work / "DOOR.SYS"));
}

// make install and make uninstall as a user without root and without the test tools' build.
TEST(Install, MakeInstallAndUninstallWithoutRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the case as another user";
  if (!emulator().empty())
    GTEST_SKIP() << "make install builds for this machine, not the emulated one";
  TempDir home;
  ::chmod(home.path().c_str(), 0777);
  // A copy of the sources the user owns: the checkout itself may be closed to other users.
  shell_output(
      "mkdir " + shell_quote(home / "source") + " && tar -C " + shell_quote(QUILMAR_SOURCE_DIR) +
      " --exclude='./build*' --exclude=./scratch --exclude=./.git -cf - . | tar -C " +
      shell_quote(home / "source") + " -xf - && chown -R nobody " + shell_quote(home / "source"));
  const std::string as_nobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
  // The PREFIX has a share/man of its own already, with another page in it, and an empty bin:
  // the install makes share/man/man1 alone, and only that goes again.
  const std::string prefix = home / "prefix";
  for (const char* directory : {"", "/bin", "/share", "/share/man"}) {
    ::mkdir((prefix + directory).c_str(), 0755);
  }
  write_file(prefix + "/share/man/other.page", "another program's\n");
  shell_output("chown -R nobody " + shell_quote(prefix));
  const std::string make = "make -s -C " + shell_quote(home / "source") +
                           " PROGRAM_DIR=" + shell_quote(home / "build") +
                           " PREFIX=" + shell_quote(prefix);
  int status = -1;
  const std::string built = shell_output(
      "HOME=" + shell_quote(home.path()) + " " + as_nobody + make + " install 2>&1", &status);
  ASSERT_EQ(status, 0) << built;
  EXPECT_TRUE(file_exists(prefix + "/bin/quilmar"));
  EXPECT_TRUE(file_exists(prefix + "/share/man/man1/quilmar.1"));
  EXPECT_EQ(shell_output(shell_quote(prefix + "/bin/quilmar") + " --version"), "quilmar 1.0.0\n");
  // Installed stripped: the section headers list no symbol table.
  const std::string sections =
      shell_output("readelf -S -W " + shell_quote(prefix + "/bin/quilmar"), &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(sections.find(".text"), std::string::npos) << sections;
  EXPECT_EQ(sections.find(".symtab"), std::string::npos) << "not stripped";
  // Twice, as a sysop updating it does: what the first made stays noted as made, though the
  // second finds it there.
  shell_output(as_nobody + make + " install >/dev/null 2>&1", &status);
  ASSERT_EQ(status, 0);
  // A second PREFIX, under directories that are not there yet, installed meanwhile.
  const std::string make_elsewhere = "make -s -C " + shell_quote(home / "source") +
                                     " PROGRAM_DIR=" + shell_quote(home / "build") +
                                     " PREFIX=" + shell_quote(home / "tools/quilmar");
  shell_output(as_nobody + make_elsewhere + " install >/dev/null 2>&1", &status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(file_exists(home / "tools/quilmar/bin/quilmar"));
  shell_output(as_nobody + make + " uninstall 2>&1", &status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(file_exists(prefix + "/bin/quilmar"));
  EXPECT_FALSE(file_exists(prefix + "/share/man/man1/quilmar.1"));
  EXPECT_TRUE(file_exists(prefix + "/bin")) << "there before the install, empty";
  EXPECT_FALSE(file_exists(prefix + "/share/man/man1")) << "made by the install";
  EXPECT_EQ(read_file(prefix + "/share/man/other.page"), "another program's\n");
  EXPECT_TRUE(file_exists(home / "tools/quilmar/bin/quilmar")) << "the other PREFIX's stays";
  // Uninstalled, it goes with every directory its install made, up to the one that was there.
  shell_output(as_nobody + make_elsewhere + " uninstall 2>&1", &status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(file_exists(home / "tools"));
}

// The door script of the README, copied as a sysop copies it and run as it stands, for both
// layouts of node directories: nodes with and without a drop file or a directory, the nodes
// that have a DORINFO<n>.DEF name and the first that has none, a node without a door directory
// yet, and again and again without its log growing.
TEST(Install, TheReadmeDoorScriptRuns) {
  const std::string script =
      indented_block(read_file(std::string(QUILMAR_SOURCE_DIR) + "/README.md"), "#!/bin/sh");
  ASSERT_FALSE(script.empty()) << "no door script in the README";
  struct Layout {
    const char* what;
    std::vector<const char*> directories;
    std::vector<std::pair<const char*, const char*>> drop_files;  // path, caller's first name
  };
  const Layout layouts[] = {
      {"a directory per node",
       {"bbs/node1", "bbs/node4", "doors/game/node1"},
       {{"bbs/node1/DORINFO1.DEF", "ONE"}, {"bbs/node4/DORINFO1.DEF", "FOUR"}}},
      {"one directory",
       {"bbs/dropfiles", "doors/game/node2", "doors/game/node3"},
       {{"bbs/dropfiles/DORINFO2.DEF", "TWO"},
        {"bbs/dropfiles/DORINFO0.DEF", "TEN"},
        {"bbs/dropfiles/DORINFOA.DEF", "ELEVEN"},
        {"bbs/dropfiles/DORINFOZ.DEF", "THIRTYSIX"}}},
  };
  struct Case {
    std::size_t layout;
    const char* node;
    int status;
    const char* said;    // part of what the script says, "" for nothing
    const char* caller;  // DOOR.SYS line 10 that the door saw, "" when it must not start
  };
  const Case cases[] = {
      {0, "1", 0, "", "ONE CALLER"},
      // Its first call: the door directory is made.
      {0, "4", 0, "", "FOUR CALLER"},
      {0, "3", 1, "node 3 has no directory /srv/bbs/node3", ""},
      {1, "2", 0, "", "TWO CALLER"},
      {1, "10", 0, "", "TEN CALLER"},
      {1, "11", 0, "", "ELEVEN CALLER"},
      {1, "36", 0, "", "THIRTYSIX CALLER"},
      {1, "37", 1, "node 37 has no DORINFO<n>.DEF name: only nodes 1 to 36 have one", ""},
      // No DORINFO3.DEF: quilmar's own status.
      {1, "3", 1, "quilmar failed with status 1; not starting the door", ""},
  };
  std::vector<TempDir> trees(std::size(layouts));
  for (std::size_t index = 0; index < std::size(layouts); ++index) {
    const TempDir& srv = trees[index];
    std::string copy = script;
    for (std::size_t at; (at = copy.find("/srv/")) != std::string::npos;) {
      copy.replace(at, 4, srv.path());
    }
    write_file(srv / "door.sh", copy);
    for (const char* directory : {"bbs", "doors", "doors/game"}) {
      ::mkdir((srv / directory).c_str(), 0755);
    }
    for (const char* directory : layouts[index].directories) {
      ::mkdir((srv / directory).c_str(), 0755);
    }
    for (const auto& [path, name] : layouts[index].drop_files) {
      write_file(srv / path, dorinfo_with({{7, name}}));
    }
    // The door: it records where it started and what DOOR.SYS it found.
    write_file(srv / "doors/game/game", "#!/bin/sh\ncp DOOR.SYS \"$PWD.seen\"\n");
    ::chmod((srv / "doors/game/game").c_str(), 0755);
  }
  const std::string binary_directory = directory_with_quilmar();
  const auto door = [&](const TempDir& srv, const std::string& node, int& status) {
    return shell_output("PATH=" + shell_quote(binary_directory) + ":$PATH QUILMAR_SOUND=off sh " +
                            shell_quote(srv / "door.sh") + " " + node +
                            " </dev/null 2>&1 >/dev/null",
                        &status);
  };
  for (const Case& c : cases) {
    const TempDir& srv = trees[c.layout];
    const std::string what = std::string(layouts[c.layout].what) + ", node " + c.node;
    int status = -1;
    std::string said = door(srv, c.node, status);
    EXPECT_EQ(status, c.status) << what << ": " << said;
    std::string expected_said = c.said;
    if (const std::size_t at = expected_said.find("/srv/"); at != std::string::npos) {
      expected_said.replace(at, 4, srv.path());
    }
    EXPECT_NE(said.find(expected_said), std::string::npos) << what << ": " << said;
    const std::string seen = srv / ("doors/game/node" + std::string(c.node) + ".seen");
    EXPECT_EQ(file_exists(seen), *c.caller != '\0') << what;
    if (*c.caller != '\0' && file_exists(seen)) {
      const std::vector<std::string> lines = door_sys_lines_of(read_file(seen));
      ASSERT_EQ(lines.size(), 31u) << what;
      EXPECT_EQ(lines[3], c.node) << what;
      EXPECT_EQ(lines[9], c.caller) << what;
    }
  }
  int status = -1;
  // Run after run, the log holds the last run's screen alone.
  const std::string log = read_file(trees[0] / "doors/game/node1/quilmar.log");
  ASSERT_FALSE(log.empty());
  door(trees[0], "1", status);
  door(trees[0], "1", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(trees[0] / "doors/game/node1/quilmar.log"), log);
}

}  // namespace
}  // namespace quilmar::testing
