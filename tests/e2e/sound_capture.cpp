#include "e2e/sound_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace quilmar::testing {
namespace {

constexpr int sample_rate = 48000;

std::int64_t samples_in(std::int64_t thirty_seconds) {
  return (thirty_seconds * 2048 * sample_rate + 1193180 / 2) / 1193180;
}

// The fundamental of a square wave from the spacing of its sign changes in [first, last).
double frequency_in(const std::vector<std::int16_t>& wave, std::int64_t first, std::int64_t last) {
  std::int64_t first_change = -1;
  std::int64_t last_change = -1;
  int changes = 0;
  for (std::int64_t index = first + 1; index < last; ++index) {
    if ((wave[static_cast<std::size_t>(index)] > 0) !=
        (wave[static_cast<std::size_t>(index - 1)] > 0)) {
      if (first_change < 0) first_change = index;
      last_change = index;
      ++changes;
    }
  }
  if (changes < 2) return 0;
  return (changes - 1) * 0.5 * sample_rate / static_cast<double>(last_change - first_change);
}

// Checks that the sound is the given tones, back to back, each of its quantised length.
}  // namespace

void expect_tones(const std::vector<std::int16_t>& wave, const std::vector<int>& frequencies,
                  int length_thirty_seconds) {
  std::int64_t start = 0;
  while (start < static_cast<std::int64_t>(wave.size()) &&
         wave[static_cast<std::size_t>(start)] == 0) {
    ++start;
  }
  std::int64_t end = static_cast<std::int64_t>(wave.size());
  while (end > start && wave[static_cast<std::size_t>(end - 1)] == 0) --end;
  const auto count = static_cast<std::int64_t>(frequencies.size());
  ASSERT_EQ(end - start, samples_in(count * length_thirty_seconds)) << "the whole run's length";
  for (std::int64_t index = start; index < end; ++index) {
    ASSERT_NE(wave[static_cast<std::size_t>(index)], 0) << "a gap at sample " << index - start;
  }
  for (std::int64_t tone = 0; tone < count; ++tone) {
    const std::int64_t first = start + samples_in(tone * length_thirty_seconds);
    const std::int64_t last = start + samples_in((tone + 1) * length_thirty_seconds);
    const double pitch = 1193180.0 / (1193180 / frequencies[static_cast<std::size_t>(tone)]);
    // The first and the last quarter of each tone already have its pitch: the boundaries are
    // where the lengths put them.
    const std::int64_t quarter = (last - first) / 4;
    for (const auto& [from, to] :
         {std::pair{first, first + quarter}, std::pair{last - quarter, last}}) {
      EXPECT_NEAR(frequency_in(wave, from, to), pitch, pitch * 0.012)
          << "tone " << tone << " of " << frequencies[static_cast<std::size_t>(tone)] << " Hz";
    }
  }
}

void expect_tones_in_order(const std::vector<std::int16_t>& wave,
                           const std::vector<int>& frequencies) {
  // Pitches measured over short windows of sound; a window across a boundary measures neither.
  constexpr std::int64_t window = 240;  // 5 ms
  std::vector<double> heard;
  for (std::int64_t first = 0; first + window <= static_cast<std::int64_t>(wave.size());
       first += window / 2) {
    bool silent = false;
    for (std::int64_t index = first; index < first + window; ++index) {
      silent |= wave[static_cast<std::size_t>(index)] == 0;
    }
    if (!silent) heard.push_back(frequency_in(wave, first, first + window));
  }
  std::size_t next = 0;
  for (const int frequency : frequencies) {
    const double pitch = 1193180.0 / (1193180 / frequency);
    while (next < heard.size() && std::abs(heard[next] - pitch) > pitch * 0.012) ++next;
    ASSERT_LT(next, heard.size()) << "the tone of " << frequency << " Hz is missing";
    ++next;
  }
}

std::vector<std::int16_t> wav_samples(const std::string& wav) {
  const std::size_t data = wav.find("data");
  EXPECT_NE(data, std::string::npos);
  if (data == std::string::npos) return {};
  std::vector<std::int16_t> values((wav.size() - data - 8) / 2);
  std::memcpy(values.data(), wav.data() + data + 8, values.size() * 2);
  return values;
}

std::string alsa_capture_configuration(const std::string& wav_path) {
  return "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + wav_path +
         "\"\n  format \"wav\"\n}\n";
}

}  // namespace quilmar::testing
