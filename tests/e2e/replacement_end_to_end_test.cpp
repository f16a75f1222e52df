// DOOR.SYS replaced as trusted Unix tools replace a file: through links, keeping names,
// permissions and owners, and never through a name another user could have planted.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// Uses lstat, so a symbolic link is described itself and not its target; the S_ISLNK checks depend
// on that.
struct stat status_of(const std::string& path) {
  // Zeroed first, so a path that cannot be examined gives mode 0, which is neither a link nor a
  // regular file.
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}

// Falls back to 65534, the usual Linux id for nobody, when the user database has no such entry.
uid_t nobody() {
  const passwd* entry = ::getpwnam("nobody");
  return entry != nullptr ? entry->pw_uid : 65534;
}

// Gives the tests separate source and target directories, node1 and doors, so a check of doors
// sees only what the conversion put there.
class Replacement : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((work / "node1").c_str(), 0755);
    ::mkdir((work / "doors").c_str(), 0755);
    write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  }
  // Returns the exit status. The prefix stands after the variable in one shell command, so a
  // wrapper such as setpriv receives QUILMAR_SOUND and hands it on to quilmar.
  int convert(const std::string& prefix = "", const std::string& binary = "") {
    return run_redirected("node1 doors", work.path(), "QUILMAR_SOUND=off " + prefix, binary).status;
  }
  // Gives the path of DOOR.SYS, not its content.
  std::string door_sys() const { return work / "doors/DOOR.SYS"; }
  TempDir work;
};

TEST_F(Replacement, ASymbolicLinkKeepsPointingAtTheNewContent) {
  ::mkdir((work / "real").c_str(), 0755);
  write_file(work / "real/door.sys.node1", "old");
  ::chmod((work / "real/door.sys.node1").c_str(), 0640);
  // A relative link is resolved from the directory that holds it, so from doors this leads to
  // real/door.sys.node1.
  ASSERT_EQ(::symlink("../real/door.sys.node1", door_sys().c_str()), 0);
  EXPECT_EQ(convert(), 0);
  EXPECT_TRUE(S_ISLNK(status_of(door_sys()).st_mode));
  EXPECT_EQ(read_file(work / "real/door.sys.node1"), published_door_sys());
  // The mode set before the run must survive, so the new content cannot simply arrive in a file
  // with default permissions.
  EXPECT_EQ(status_of(work / "real/door.sys.node1").st_mode & 0777, 0640u);
  // The directory the link leads to is checked as well, since a temporary file could have been
  // left there.
  EXPECT_EQ(directory_names(work / "real"), (std::vector<std::string>{"door.sys.node1"}));
}

// The file a dangling link gets is a new one: no more readable than the drop file it is made
// from, as any new DOOR.SYS.
TEST_F(Replacement, ADanglingLinkGetsItsFile) {
  ::mkdir((work / "real").c_str(), 0755);
  ASSERT_EQ(::symlink(std::string(work / "real/DOOR.SYS").c_str(), door_sys().c_str()), 0);
  ::chmod((work / "node1/DORINFO1.DEF").c_str(), 0600);
  // Calls run_redirected directly, because convert puts its prefix after the variable and umask
  // must run before it. With umask 022 a plain new file would get 0644, so 0600 can only come from
  // the drop file.
  EXPECT_EQ(run_redirected("node1 doors", work.path(), "umask 022 && QUILMAR_SOUND=off").status, 0);
  EXPECT_TRUE(S_ISLNK(status_of(door_sys()).st_mode));
  EXPECT_EQ(read_file(work / "real/DOOR.SYS"), published_door_sys());
  EXPECT_EQ(status_of(work / "real/DOOR.SYS").st_mode & 07777, 0600u);
}

TEST_F(Replacement, TwoHardLinksBothSeeTheNewContent) {
  // Being longer, the old content would leave a tail of 'o' if the rewrite did not cut the file to
  // its new length.
  write_file(door_sys(), std::string(400, 'o'));  // longer than the new content
  ASSERT_EQ(::link(door_sys().c_str(), (work / "other.sys").c_str()), 0);
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(read_file(door_sys()), published_door_sys());
  EXPECT_EQ(read_file(work / "other.sys"), published_door_sys());
  // A rename would put a new file under one name and leave it with a count of 1; a count of 2
  // shows that the existing file was rewritten.
  EXPECT_EQ(status_of(door_sys()).st_nlink, 2u);
  EXPECT_EQ(directory_names(work / "doors"), (std::vector<std::string>{"DOOR.SYS"}));
}

TEST_F(Replacement, AWritableDoorSysInADirectoryTheUserMayNotWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the case as another user";
  ::chmod(work.path().c_str(), 0755);
  const std::string binary = work / "quilmar";
  shell_output("cp " + shell_quote(QUILMAR_BINARY) + " " + shell_quote(binary));
  write_file(door_sys(), "old");
  // A group of -1 leaves the group as it is. The user nobody owns the file but, with doors at
  // 0555, cannot create a temporary beside it, so only rewriting in place can work.
  ASSERT_EQ(::chown(door_sys().c_str(), nobody(), static_cast<gid_t>(-1)), 0);
  ::chmod((work / "doors").c_str(), 0555);
  EXPECT_EQ(convert("setpriv --reuid=nobody --regid=nogroup --clear-groups", binary), 0);
  EXPECT_EQ(read_file(door_sys()), published_door_sys());
  EXPECT_EQ(directory_names(work / "doors"), (std::vector<std::string>{"DOOR.SYS"}));
  ::chmod((work / "doors").c_str(), 0755);
}

TEST_F(Replacement, RootKeepsTheOwnerOfTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  write_file(door_sys(), "old");
  ASSERT_EQ(::chown(door_sys().c_str(), nobody(), nobody()), 0);
  ::chmod(door_sys().c_str(), 0604);
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(read_file(door_sys()), published_door_sys());
  // A file that root creates belongs to root, so a replacement must be given to the old owner and
  // group explicitly.
  EXPECT_EQ(status_of(door_sys()).st_uid, nobody());
  EXPECT_EQ(status_of(door_sys()).st_gid, static_cast<gid_t>(nobody()));
  // 0604 is a mode that the usual umasks do not produce, so it shows that the old mode was copied.
  EXPECT_EQ(status_of(door_sys()).st_mode & 07777, 0604u);
}

TEST_F(Replacement, AFullDiskDuringAnInPlaceRewriteKeepsTheOldContent) {
  // A small tmpfs where the machine lets us mount one, else a file-size limit (EFBIG).
  const std::string disk = work / "disk";
  ::mkdir(disk.c_str(), 0755);
  const bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") == 0;
  ::mkdir((disk + "/node1").c_str(), 0755);
  ::mkdir((disk + "/doors").c_str(), 0755);
  // The new DOOR.SYS needs more pages than the old one holds.
  write_file(disk + "/node1/DORINFO1.DEF", dorinfo_with({{9, std::string(6000, 't')}}));
  write_file(disk + "/doors/DOOR.SYS", "old door.sys");
  // The second name forces a rewrite in place, where the old content is at risk, as no untouched
  // original stands beside it.
  ASSERT_EQ(::link((disk + "/doors/DOOR.SYS").c_str(), (disk + "/doors/LINK.SYS").c_str()), 0);
  std::string prefix = "QUILMAR_SOUND=off";
  if (mounted) {
    // Fills the disk only after the files are there. With 4096-byte pages the old content fits in
    // one page while 6000 characters need two, so the rewrite has to ask for a page that is gone.
    shell_output("cat /dev/zero > " + shell_quote(disk + "/filler") + " 2>/dev/null");
  } else {
    prefix = "ulimit -f 1 && " + prefix;
  }
  const RedirectedRun run = run_redirected("node1 doors", disk, prefix);
  EXPECT_EQ(run.status, 61) << (mounted ? "tmpfs" : "file-size limit");
  EXPECT_EQ(read_file(disk + "/doors/DOOR.SYS"), "old door.sys");
  // Both names must remain and nothing may join them, so a temporary or backup copy would fail
  // here.
  EXPECT_EQ(directory_names(disk + "/doors"), (std::vector<std::string>{"DOOR.SYS", "LINK.SYS"}));
  if (mounted) ::umount(disk.c_str());
}

// As root, in a world-writable directory, a name another user made is never written through.
TEST_F(Replacement, APlantedLinkIsReplacedNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a link as another user";
  write_file(work / "victim", "the victim's data");
  ::chmod((work / "doors").c_str(), 01777);
  ASSERT_EQ(::symlink((work / "victim").c_str(), door_sys().c_str()), 0);
  // lchown changes the link itself; chown would follow it and give away the victim's file instead.
  ASSERT_EQ(::lchown(door_sys().c_str(), nobody(), nobody()), 0);
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(read_file(work / "victim"), "the victim's data");
  // The name must now be a regular file, which shows that the link itself was replaced.
  EXPECT_TRUE(S_ISREG(status_of(door_sys()).st_mode));
  EXPECT_EQ(read_file(door_sys()), published_door_sys());
}

TEST_F(Replacement, AFileOfAnotherUserInAWorldWritableDirectoryIsNotRewrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  write_file(door_sys(), "old");
  // The second name makes the method visible: a rewrite in place would change victim as well. An
  // extra link alone leads to such a rewrite in the hard link test above; here the foreign owner
  // and the open directory must outweigh it.
  ASSERT_EQ(::link(door_sys().c_str(), (work / "victim").c_str()), 0);
  ASSERT_EQ(::chown(door_sys().c_str(), nobody(), nobody()), 0);
  ::chmod((work / "doors").c_str(), 0777);
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(read_file(door_sys()), published_door_sys());
  EXPECT_EQ(read_file(work / "victim"), "old");  // replaced by rename: the other name keeps it
}

}  // namespace
}  // namespace quilmar::testing
