#include "host/terminal_and_card_hosts/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quilmar {
namespace {

TEST(SquareWave, RoundingNeverAddsUpOverARun) {
  // 62 tones of half a tick last exactly as long as one tone of 31 ticks: every boundary is
  // rounded from the start of the run, so no tone's rounding is carried into the next.
  SquareWave pieces(48000, 1000);
  SquareWave whole(48000, 1000);
  std::vector<std::int16_t> piece_samples;
  std::vector<std::int16_t> whole_samples;
  for (int tone = 0; tone < 62; ++tone) pieces.append_tone(1000 + tone * 10, 16, piece_samples);
  whole.append_tone(1000, 62 * 16, whole_samples);
  EXPECT_EQ(piece_samples.size(), whole_samples.size());
  // And the run is within half a sample of its length in seconds.
  const double run_seconds = 31 * 65536 / 1193180.0;
  EXPECT_NEAR(static_cast<double>(piece_samples.size()), run_seconds * 48000, 0.5);
}

TEST(SquareWave, PhaseRunsOnAcrossToneBoundariesAndPausesAreSilent) {
  SquareWave wave(48000, 1000);
  std::vector<std::int16_t> samples;
  wave.append_tone(1000, 1, samples);  // 82 samples: 1.7 periods
  const std::size_t boundary = samples.size();
  wave.append_tone(1000, 1, samples);
  // Same pitch on both sides: the wave goes on as if it were one tone.
  SquareWave whole(48000, 1000);
  std::vector<std::int16_t> one_tone;
  whole.append_tone(1000, 2, one_tone);
  EXPECT_EQ(samples, one_tone);
  EXPECT_NE(samples[boundary - 1], 0);
  wave.append_tone(0, 1, samples);
  EXPECT_EQ(samples.back(), 0);
  EXPECT_EQ(samples[samples.size() - 82], 0);
}

// The samples a card gets for each tone as the scheduler places it.
TEST(ToneSampler, ALeadInBeforeEachRunAndTonesThatFollowJoinIt) {
  constexpr CardToneFormat format{48000, 1000, 40};
  constexpr std::int64_t lead_in_samples = 48000 * 40 / 1000;
  constexpr std::int64_t tick_32nd_us = 1716;  // 65536 / 1193180 s / 32, rounded
  ToneSampler sampler(format);
  struct Step {
    const char* what;
    std::int64_t start_ns;
    bool lead_in;  // the samples begin with the lead-in's silence
  };
  const std::int64_t tone_ns = 16 * tick_32nd_us * 1000;
  const Step steps[] = {
      {"the first tone of a run", 1'000'000'000, true},
      {"a tone right after it", 1'000'000'000 + tone_ns, false},
      {"a tone a little late joins the run", 1'000'000'000 + 2 * tone_ns + 30'000'000, false},
      {"a tone after a pause longer than the lead-in", 2'000'000'000, true},
  };
  for (const Step& step : steps) {
    const ScheduledTone tone{step.start_ns, tone_ns, 16, 1000, 1000.0};
    const std::vector<std::int16_t> samples = sampler.samples_for(tone);
    const bool silent_start = std::all_of(samples.begin(), samples.begin() + lead_in_samples,
                                          [](std::int16_t sample) { return sample == 0; });
    EXPECT_EQ(silent_start, step.lead_in) << step.what;
    // One tone's samples after any lead-in, to the sample: the run's rounding moves a boundary
    // by one at most.
    EXPECT_NEAR(static_cast<double>(samples.size()) - (step.lead_in ? lead_in_samples : 0),
                static_cast<double>(SquareWave(48000, 1000).samples_in(16)), 1.0)
        << step.what;
  }
  // After the device dropped what it had, the next tone starts a new run.
  sampler.forget();
  const ScheduledTone next{2'000'000'000 + tone_ns, tone_ns, 16, 1000, 1000.0};
  EXPECT_EQ(sampler.samples_for(next).front(), 0);
}

}  // namespace
}  // namespace quilmar
