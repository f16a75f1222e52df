#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "services/files.h"
#include "support/files_fixture.h"
#include "support/program_fixture.h"
#include "support/run_error_code.h"
#include "support/temp_dir.h"

// What only a POSIX host can show of the file services: permission bits and a file-size limit.
namespace quilmar {
namespace {

using testing::code_of;
using testing::directory_names;
using testing::read_file;
using testing::write_file;

using FilesPosixTest = testing::FilesFixture;

TEST_F(FilesPosixTest, AReplacementKeepsEveryPermissionBit) {
  // The set-group-ID and sticky bits too: a sysop's group-shared door directory may rely on
  // them. (Only root may set the set-group-ID bit of a file of another group.)
  for (const mode_t mode : {mode_t{0640}, mode_t{02640}, mode_t{01640}, mode_t{0604}}) {
    write_file(path("DOOR.SYS"), "old");
    ASSERT_EQ(::chmod(path("DOOR.SYS").c_str(), mode), 0);
    struct stat status {};
    ::stat(path("DOOR.SYS").c_str(), &status);
    if ((status.st_mode & 07777) != mode) continue;  // a file system that drops the bit
    file_open_output("DOOR.SYS", 1);
    file_write_line(1, "new");
    file_close(1);
    ::stat(path("DOOR.SYS").c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(read_file(path("DOOR.SYS")), "new\r\n");
  }
}

// The temporary file is made exclusively: a name planted where it will be made, a link to
// another file, is passed over and never written through.
TEST_F(FilesPosixTest, APlantedLinkAtATemporaryNameIsNeverWrittenThrough) {
  write_file(path("DOOR.SYS"), "old");
  write_file(path("canary"), "the canary");
  // The attempts this process may have reached: each replacement tries the next number.
  const std::string prefix = ".DOOR.SYS." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 2000; ++attempt) {
    ASSERT_EQ(::symlink("canary", path(prefix + std::to_string(attempt)).c_str()), 0);
  }
  file_open_output("DOOR.SYS", 1);
  file_write_line(1, "new");
  file_close(1);
  EXPECT_EQ(read_file(path("canary")), "the canary");
  EXPECT_EQ(read_file(path("DOOR.SYS")), "new\r\n");
  struct stat status {};
  ASSERT_EQ(::lstat(path(prefix + "0").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the planted link is left as it is";
}

// A file-size limit stands in for a full disk: the write fails with EFBIG.
TEST_F(FilesPosixTest, FullDiskRaisesSixtyOneAndKeepsTheOldFile) {
  write_file(path("DOOR.SYS"), "old content");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int code = code_of([] {
      file_open_output("DOOR.SYS", 1);
      for (int line = 0; line < 100; ++line) file_write_line(1, std::string(100, 'x'));
      file_close(1);
    });
    const bool closed = code_of([] { file_length(1); }) == 52;
    std::_Exit(code == 61 && closed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(path("DOOR.SYS")), "old content");
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS"}));
}

}  // namespace
}  // namespace quilmar
