#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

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

// The door script of the README, copied as a sysop copies it and run as it stands: for both
// layouts of node directories, a node without a door directory yet, a node without a drop file,
// and again and again without its log growing.
TEST(Install, TheReadmeDoorScriptRuns) {
  std::istringstream readme(read_file(std::string(QUILMAR_SOURCE_DIR) + "/README.md"));
  std::string script;
  bool inside = false;
  for (std::string line; std::getline(readme, line);) {
    if (line == "    #!/bin/sh") inside = true;
    if (inside && line.rfind("    ", 0) != 0) break;
    if (inside) script += line.substr(4) + "\n";
  }
  ASSERT_FALSE(script.empty()) << "no door script in the README";
  TempDir srv;
  for (std::size_t at; (at = script.find("/srv/")) != std::string::npos;) {
    script.replace(at, 4, srv.path());
  }
  write_file(srv / "door.sh", script);
  for (const char* directory : {"bbs", "bbs/node1", "bbs/dropfiles", "doors", "doors/game",
                                "doors/game/node1", "doors/game/node2", "doors/game/node3"}) {
    ::mkdir((srv / directory).c_str(), 0755);
  }
  write_file(srv / "bbs/node1/DORINFO1.DEF", dorinfo_with({{7, "ONE"}}));
  write_file(srv / "bbs/dropfiles/DORINFO2.DEF", dorinfo_with({{7, "TWO"}}));
  write_file(srv / "bbs/dropfiles/DORINFO4.DEF", dorinfo_with({{7, "FOUR"}}));
  // The door: it records where it started and what DOOR.SYS it found.
  write_file(srv / "doors/game/game", "#!/bin/sh\ncp DOOR.SYS \"$PWD.seen\"\n");
  ::chmod((srv / "doors/game/game").c_str(), 0755);
  const std::string binary_directory = directory_with_quilmar();
  const auto door = [&](const std::string& node, int& status) {
    return shell_output("PATH=" + shell_quote(binary_directory) + ":$PATH QUILMAR_SOUND=off sh " +
                            shell_quote(srv / "door.sh") + " " + node +
                            " </dev/null 2>&1 >/dev/null",
                        &status);
  };
  int status = -1;
  door("1", status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> one = door_sys_lines_of(read_file(srv / "doors/game/node1.seen"));
  ASSERT_EQ(one.size(), 31u);
  EXPECT_EQ(one[3], "1");
  EXPECT_EQ(one[9], "ONE CALLER");
  door("2", status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> two = door_sys_lines_of(read_file(srv / "doors/game/node2.seen"));
  ASSERT_EQ(two.size(), 31u);
  EXPECT_EQ(two[3], "2");
  EXPECT_EQ(two[9], "TWO CALLER");
  // Node 3 has no drop file: the door does not start, and the script says why with quilmar's
  // own status.
  const std::string said = door("3", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("quilmar failed with status 1; not starting the door"), std::string::npos)
      << said;
  EXPECT_FALSE(file_exists(srv / "doors/game/node3.seen"));
  // Node 4 plays for the first time: its door directory is made, and the door starts.
  door("4", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(door_sys_lines_of(read_file(srv / "doors/game/node4.seen")).at(9), "FOUR CALLER");
  // Run after run, the log holds the last run's screen alone.
  const std::string log = read_file(srv / "doors/game/node1/quilmar.log");
  ASSERT_FALSE(log.empty());
  door("1", status);
  door("1", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(srv / "doors/game/node1/quilmar.log"), log);
}

}  // namespace
}  // namespace quilmar::testing
