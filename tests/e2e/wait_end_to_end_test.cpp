#include <gtest/gtest.h>

#include "e2e/end_to_end.h"
#include "e2e/tmux_session.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

TEST(WaitOnTerminal, AKeyEndsTheWaitAtOnceAndStaysForTheNextReader) {
  TempDir work;
  TmuxSession session(
      run_and_record(emulated(QUILMAR_WAIT_PROBE) + " 60; head -c 1 > \"$T/key\"", work.path()));
  ASSERT_TRUE(session.wait_for_text("WAITING"));
  session.send_keys("x");
  ASSERT_TRUE(session.wait_for("status", 5000)) << "the key did not end the wait";
  EXPECT_EQ(trimmed(session.file("status")), "0");
  EXPECT_EQ(session.file("key"), "x");
  EXPECT_EQ(session.file("stty.before"), session.file("stty.after"));
  EXPECT_EQ(session.text()[1].substr(0, 4), "DONE");
}

TEST(WaitOnTerminal, KeysTypedBeforeTheWaitDoNotEndIt) {
  TempDir work;
  // The script types a key itself and starts the probe once the terminal holds it: the
  // terminal echoes a key as it queues it.
  TmuxSession session(
      "tmux -S \"$T/tmux.socket\" send-keys -t 0 -l k\n"
      "until tmux -S \"$T/tmux.socket\" capture-pane -p -t 0 | grep -q k; do sleep 0.01; done\n" +
      run_and_record(emulated(QUILMAR_WAIT_PROBE) + " 60; head -c 2 > \"$T/key\"", work.path()));
  ASSERT_TRUE(session.wait_for_text("WAITING"));
  EXPECT_FALSE(session.wait_for("status", 500)) << "a key typed before the wait ended it";
  session.send_keys("x");
  ASSERT_TRUE(session.wait_for("status", 5000));
  EXPECT_EQ(session.file("key"), "kx");  // both keys are still there, in order
}

}  // namespace
}  // namespace quilmar::testing
