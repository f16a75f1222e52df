#include "services/timed_wait.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "services/dos/pc_timer.h"
#include "support/program_fixture.h"

namespace quilmar {
namespace {

TEST(TimedWait, TicksFollowTheClockFormula) {
  struct Case {
    std::int32_t seconds;
    std::int64_t ticks;  // 0: no limit
  };
  const Case cases[] = {
      {3, 55}, {4, 73}, {1, 18}, {0, 0}, {-1, 0}, {131071, 18 * 131071 + 131073 / 5}, {131072, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(wait_ticks(c.seconds), c.ticks) << c.seconds;
}

using TimedWaitTest = testing::FakeHostTest;

TEST_F(TimedWaitTest, RunsItsFullTimeWithoutAKey) {
  const std::int64_t start = clock.now;
  wait_seconds_or_key(4);
  EXPECT_EQ(clock.now - start, ticks_to_ns(73));
}

TEST_F(TimedWaitTest, AKeyEndsItThen) {
  const std::int64_t start = clock.now;
  keyboard.key_at_ns = start + 1'000'000'000;
  wait_seconds_or_key(4);
  EXPECT_EQ(clock.now - start, 1'000'000'000);
}

// Whether a key typed before the wait counts is the keyboard's to tell (the end-to-end tests
// type one): the wait hands it the moment it began and its deadline, after showing the screen.
TEST_F(TimedWaitTest, HandsTheKeyboardItsDeadlineFromTheMomentItBegins) {
  clock.now += 123;
  const std::int64_t start = clock.now;
  wait_seconds_or_key(3);
  ASSERT_EQ(keyboard.waits.size(), 1u);
  EXPECT_EQ(keyboard.waits[0].started_ns, start);
  EXPECT_EQ(keyboard.waits[0].deadline_ns, start + ticks_to_ns(55));
  EXPECT_EQ(terminal.presents, 1) << "what is on the screen shows before the wait";
}

TEST_F(TimedWaitTest, NoLimitForZero) {
  wait_seconds_or_key(0);
  ASSERT_EQ(keyboard.waits.size(), 1u);
  EXPECT_FALSE(keyboard.waits[0].deadline_ns.has_value());
}

}  // namespace
}  // namespace quilmar
