#include "services/dos/square_wave.h"

#include <gtest/gtest.h>

namespace quilmar {
namespace {

TEST(SquareWave, LengthsCountFromTheStartOfTheRun) {
  SquareWave wave(48000, 1000);
  std::vector<std::int16_t> samples;
  for (int tone = 0; tone < 62; ++tone) wave.append_tone(1000 + tone * 10, 16, samples);
  // 62 x 16/32 tick is 31 ticks: 31 x 65536 / 1193180 s at 48 kHz.
  EXPECT_EQ(samples.size(), static_cast<std::size_t>((31LL * 65536 * 48000 + 596590) / 1193180));
  EXPECT_EQ(wave.samples_in(19), (19LL * 2048 * 48000 + 596590) / 1193180);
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

}  // namespace
}  // namespace quilmar
