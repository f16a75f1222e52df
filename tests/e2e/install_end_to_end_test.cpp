#include <gtest/gtest.h>

#include "e2e/end_to_end.h"
#include "e2e/tmux_session.h"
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

}  // namespace
}  // namespace quilmar::testing
