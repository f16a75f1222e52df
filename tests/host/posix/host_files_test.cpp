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

TEST_F(FilesPosixTest, AReplacementKeepsThePermissionBits) {
  write_file(path("DOOR.SYS"), "old");
  ::chmod(path("DOOR.SYS").c_str(), 0640);
  file_open_output("DOOR.SYS", 1);
  file_write_line(1, "new");
  file_close(1);
  struct stat status {};
  ::stat(path("DOOR.SYS").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(read_file(path("DOOR.SYS")), "new\r\n");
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
