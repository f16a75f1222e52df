#include "services/timed_wait.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "services/dos/pc_timer.h"
#include "services/speaker.h"
#include "support/program_fixture.h"
#include "support/report_tones.h"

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

// A report stopped during its tones keeps its schedule: its wait ends when it would have without
// the stop (it begins as the last tone's call returns, 1/32 tick before the tone ahead of it
// ends), so one stopped for longer than it lasts ends when continued. Late without a stop, the
// wait starts when the program gets to it.
TEST_F(TimedWaitTest, AfterAStopItEndsOnTheScheduleOfTheTonesBeforeIt) {
  struct Case {
    const char* what;
    std::size_t paused_after;  // the siren's tone whose placing the pause follows
    std::int64_t pause_ns;
    bool continued;      // a stop, or only as late
    bool from_schedule;  // the deadline is where the siren's schedule puts it
    bool ends_at_once;   // the deadline had passed when the program went on
  };
  const Case cases[] = {
      {"stopped for 6 s late in the siren", 50, 6'000'000'000, true, true, true},
      {"stopped for half a second early in it", 5, 500'000'000, true, true, false},
      {"stopped during the last tone", 61, 10'000'000, true, true, false},
      {"late by 6 s, not stopped", 50, 6'000'000'000, false, false, false},
  };
  const testing::ReportTones& siren = testing::error_report_siren();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    speaker_reset();
    keyboard.waits.clear();
    testing::PausingToneOutput output(clock, c.paused_after, c.pause_ns, c.continued);
    host.install(settings, &output);
    const std::int64_t start = clock.now;
    for (int frequency : siren.frequencies_hz) speaker_tone(frequency, siren.duration_ticks);
    wait_seconds_or_key(3);
    ASSERT_EQ(keyboard.waits.size(), 1u);
    const testing::FakeKeyboard::Wait& wait = keyboard.waits[0];
    const std::int64_t due =
        start + tick_32nds_to_ns(siren.start_tick_32nds(siren.count() - 1) - 1);
    const std::int64_t begun = c.from_schedule ? due : wait.started_ns;
    EXPECT_EQ(wait.deadline_ns, begun + ticks_to_ns(55));
    EXPECT_EQ(wait.ended_ns == wait.started_ns, c.ends_at_once);
    speaker_silence();
  }
}

TEST_F(TimedWaitTest, NoLimitForZero) {
  wait_seconds_or_key(0);
  ASSERT_EQ(keyboard.waits.size(), 1u);
  EXPECT_FALSE(keyboard.waits[0].deadline_ns.has_value());
}

}  // namespace
}  // namespace quilmar
