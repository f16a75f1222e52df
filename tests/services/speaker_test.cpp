#include "services/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "services/dos/dos_error.h"
#include "services/dos/pc_timer.h"
#include "support/program_fixture.h"
#include "support/report_tones.h"
#include "support/run_error_code.h"

namespace quilmar {
namespace {

using testing::code_of;

class SpeakerTest : public testing::FakeHostTest {
 protected:
  void SetUp() override {
    // Each test's new FakeClock starts at the same moment again, so a queue end left by an earlier
    // test could lie ahead of it and delay the first tone.
    speaker_reset();
    FakeHostTest::SetUp();
  }
};

// A device that takes a while to open, as waveOut does under wine.
class SlowToOpen : public testing::RecordingToneOutput {
 public:
  explicit SlowToOpen(testing::FakeClock& clock) : clock_(clock) {}
  void prepare() override {
    ++prepares;
    if (!open_) clock_.now += 80'000'000;
    open_ = true;
  }
  int prepares = 0;

 private:
  testing::FakeClock& clock_;
  bool open_ = false;
};

// A 0.6 tone lasts 19/32 of a tick, about 33 ms, so a start taken before the 80 ms opening would
// put the first two tones wholly in the past.
TEST_F(SpeakerTest, ADeviceOpensBeforeTheRunIsPlacedSoItsTonesStayOneRun) {
  SlowToOpen slow(clock);
  host.install(settings, &slow);
  const std::int64_t called_ns = clock.now;
  for (int tone = 10; tone <= 13; ++tone) speaker_tone(tone * 100, 0.6);
  ASSERT_EQ(slow.played.size(), 4u);
  EXPECT_EQ(slow.prepares, 1) << "only the first tone of a run gets the device ready";
  EXPECT_EQ(slow.played[0].start_ns, called_ns + 80'000'000);
  for (std::size_t index = 1; index < slow.played.size(); ++index) {
    EXPECT_EQ(slow.played[index].start_ns,
              slow.played[index - 1].start_ns + slow.played[index - 1].length_ns)
        << "tone " << index << " is back to back with the one before";
  }
}

// The rows fit 22 x duration rounded to a whole number, then times 3/2 with the fraction dropped:
// 0.6 gives 13.2, 13, 19.5 and so 19.
TEST_F(SpeakerTest, LengthsAreQuantisedToThirtySecondsOfATick) {
  struct Case {
    double duration;
    int tick_32nds;  // 0: nothing queued
  };
  const Case cases[] = {
      {0.5, 16},
      {0.6, 19},
      {1, 33},
      {0.02, 0},
      {0.03, 1},
      {18.2, 600},
      // 22 x 0.25 = 5.5 rounds to the even 6.
      {0.25, 9},
  };
  for (const Case& c : cases) {
    tones.played.clear();
    speaker_reset();
    speaker_tone(1000, c.duration);
    if (c.tick_32nds == 0) {
      EXPECT_TRUE(tones.played.empty()) << c.duration;
    } else {
      ASSERT_EQ(tones.played.size(), 1u) << c.duration;
      EXPECT_EQ(tones.played[0].length_tick_32nds, c.tick_32nds) << c.duration;
    }
  }
}

TEST_F(SpeakerTest, PitchIsThatOfTheTimerDivisor) {
  speaker_tone(1000, 1);
  speaker_tone(3900, 1);
  speaker_tone(0, 1);
  // The divisor drops its fraction: 1193180 / 3900 is 305.9, taken as 305.
  EXPECT_DOUBLE_EQ(tones.played[0].pitch_hz, 1193180.0 / 1193);
  EXPECT_DOUBLE_EQ(tones.played[1].pitch_hz, 1193180.0 / 305);
  EXPECT_EQ(tones.played[2].frequency_hz, 0);  // a silent pause of the same length
  EXPECT_EQ(tones.played[2].length_tick_32nds, 33);
}

// The upper limit fits a rounded duration: 65535.4 becomes 65535 and passes, 65535.5 becomes 65536
// and raises. A negative duration raises even where it would round to 0.
TEST_F(SpeakerTest, ArgumentsOutOfRangeRaiseFive) {
  struct Case {
    int frequency;
    double duration;
    bool raises;
  };
  const Case cases[] = {
      {37, 1, false}, {36, 1, true},      {32767, 1, false},      {32768, 1, true},
      {0, 1, false},  {1000, -0.1, true}, {1000, 65535.4, false}, {1000, 65535.5, true},
  };
  for (const Case& c : cases) {
    speaker_reset();
    EXPECT_EQ(code_of([&] { speaker_tone(c.frequency, c.duration); }), c.raises ? 5 : 0)
        << c.frequency << " Hz " << c.duration;
  }
}

TEST_F(SpeakerTest, TonesPlayBackToBackAndEachCallReturnsWhileItsToneSounds) {
  const testing::ReportTones& chirp = testing::path_error_chirp();
  const std::int64_t start = clock.now;
  for (int frequency : chirp.frequencies_hz) speaker_tone(frequency, chirp.duration_ticks);
  ASSERT_EQ(tones.played.size(), chirp.count());
  for (std::size_t k = 0; k < tones.played.size(); ++k) {
    EXPECT_EQ(tones.played[k].frequency_hz, chirp.frequencies_hz[k]);
    EXPECT_EQ(tones.played[k].start_ns, start + tick_32nds_to_ns(chirp.start_tick_32nds(k))) << k;
  }
  // The last call returned 1/32 tick before the previous tone ended, while its own sounds.
  const ScheduledTone& last = tones.played.back();
  EXPECT_EQ(clock.now, last.start_ns - tick_32nds_to_ns(1));
  // The whole chirp lasts its tones' 32nds of a tick on the clock (31 x 19/32 tick, about 1.01 s).
  const std::int64_t chirp_ns = last.start_ns + last.length_ns - start;
  const double chirp_seconds =
      static_cast<double>(chirp.whole_length_tick_32nds() * testing::tick_32nd_timer_periods) /
      testing::pc_timer_hz;
  EXPECT_NEAR(static_cast<double>(chirp_ns) / 1e9, chirp_seconds, 0.005);
}

// A stop keeps the run's schedule and drops what fell due during it; a delay as long without
// a stop plays every tone, the late ones from the moment the program got to them.
TEST_F(SpeakerTest, AStopDropsTheTonesDueDuringItAndKeepsTheScheduleALateToneIsPlayed) {
  struct Case {
    const char* what;
    std::size_t paused_after;  // the tone whose placing the pause follows
    std::int64_t pause_ns;
    bool continued;           // a stop, or only as late
    std::size_t next_played;  // the first tone played after the pause (the siren's count: none)
    bool on_schedule;         // the tones after it keep their places in the run
  };
  // The error trap's siren: 62 tones of 16/32 tick.
  const testing::ReportTones& siren_tones = testing::error_report_siren();
  const std::vector<int>& siren = siren_tones.frequencies_hz;
  const std::int64_t length = siren_tones.length_tick_32nds;
  // Ten tones and a millisecond: tone 20 was placed 1/32 tick before it began, so the program
  // goes on just before tone 30 is due.
  const std::int64_t ten_tones_ns = tick_32nds_to_ns(10 * length) + 1'000'000;
  const Case cases[] = {
      {"stopped for 6 s late in the siren", 50, 6'000'000'000, true, siren.size(), true},
      {"stopped for ten tones", 20, ten_tones_ns, true, 30, true},
      {"stopped while the first tone sounds", 0, ten_tones_ns, true, 11, true},
      {"late by ten tones, not stopped", 20, ten_tones_ns, false, 21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    speaker_reset();
    testing::PausingToneOutput output(clock, c.paused_after, c.pause_ns, c.continued);
    host.install(settings, &output);
    const std::int64_t start = clock.now;
    for (int frequency : siren) speaker_tone(frequency, siren_tones.duration_ticks);
    std::vector<std::size_t> expected;
    for (std::size_t k = 0; k < siren.size(); ++k) {
      if (k <= c.paused_after || k >= c.next_played) expected.push_back(k);
    }
    ASSERT_EQ(output.played.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
      const std::size_t k = expected[index];
      const ScheduledTone& tone = output.played[index];
      EXPECT_EQ(tone.frequency_hz, siren[k]) << "tone " << k;
      if (k <= c.paused_after || c.on_schedule) {
        EXPECT_EQ(tone.start_ns, start + tick_32nds_to_ns(siren_tones.start_tick_32nds(k)))
            << "tone " << k << " in its place in the run";
      }
    }
    if (!c.on_schedule) {
      // The late tone starts when the program gets to it, the rest back to back with it.
      const ScheduledTone& late = output.played[c.next_played];
      EXPECT_EQ(
          late.start_ns,
          start + tick_32nds_to_ns(siren_tones.start_tick_32nds(c.paused_after) - 1) + c.pause_ns);
      EXPECT_EQ(output.played.back().start_ns,
                late.start_ns + tick_32nds_to_ns(siren_tones.start_tick_32nds(siren.size() - 1) -
                                                 siren_tones.start_tick_32nds(c.next_played)));
    }
    speaker_silence();
  }
}

TEST_F(SpeakerTest, ZeroDurationSilencesAndEmptiesTheQueue) {
  speaker_tone(1000, 5);
  speaker_tone(0, 0);
  EXPECT_EQ(tones.silenced, 1);
  const std::int64_t before = clock.now;
  speaker_tone(2000, 1);  // nothing sounds any more, so it starts at once
  EXPECT_EQ(clock.now, before);
  EXPECT_EQ(tones.played.back().start_ns, before);
}

}  // namespace
}  // namespace quilmar
