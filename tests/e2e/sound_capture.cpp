#include "e2e/sound_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "support/report_tones.h"

namespace quilmar::testing {
namespace {

constexpr int sample_rate = 48000;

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
  // N changes span N - 1 half periods: changes at samples 10, 34 and 58 give 2 * 0.5 * 48000 / 48
  // = 1000 Hz.
  return (changes - 1) * 0.5 * sample_rate / static_cast<double>(last_change - first_change);
}

}  // namespace

void expect_tones(const std::vector<std::int16_t>& recorded, const std::vector<int>& frequencies,
                  int length_tick_32nds, std::int64_t end_cut_allowed_samples) {
  // The card plays silence wherever the machine fed it late (a loaded machine: the program's
  // thread, or wine's mixer, woken after the card's buffer ran dry); the tones themselves are
  // never silent. The sound is what the card played that is not silence, and each pause in it
  // may also be where a tone came too late to join the run before it: a new run, whose
  // boundaries may each lie a sample from where the first run would have put them.
  std::vector<std::int16_t> wave;
  std::int64_t pauses = 0;
  for (std::size_t index = 0; index < recorded.size(); ++index) {
    if (recorded[index] == 0) continue;
    if (!wave.empty() && recorded[index - 1] == 0) ++pauses;
    wave.push_back(recorded[index]);
  }
  if (pauses > 0) {
    std::cout << "the card played silence " << pauses
              << " times between the tones: the machine fed it late\n";
  }
  const std::int64_t slack = pauses;
  const auto count = static_cast<std::int64_t>(frequencies.size());
  const std::int64_t whole = samples_in(count * length_tick_32nds, sample_rate);
  const auto end = static_cast<std::int64_t>(wave.size());
  ASSERT_LE(end, whole + slack) << "the tones' length";
  ASSERT_GE(end, whole - end_cut_allowed_samples - slack) << "the tones' length";
  for (std::int64_t tone = 0; tone < count; ++tone) {
    const std::int64_t first = samples_in(tone * length_tick_32nds, sample_rate);
    const std::int64_t last = samples_in((tone + 1) * length_tick_32nds, sample_rate);
    const double pitch = divisor_pitch_hz(frequencies[static_cast<std::size_t>(tone)]);
    // The first and the last quarter of each tone already have its pitch: the boundaries are
    // where the lengths put them.
    const std::int64_t quarter = (last - first) / 4;
    for (auto [from, to] :
         {std::pair{first + slack, first + quarter}, std::pair{last - quarter, last - slack}}) {
      to = std::min(to, end);
      from = std::min(from, to - (quarter - slack));
      EXPECT_NEAR(frequency_in(wave, from, to), pitch, pitch * 0.012)
          << "tone " << tone << " of " << frequencies[static_cast<std::size_t>(tone)] << " Hz";
    }
  }
}

std::vector<std::int16_t> wav_samples(const std::string& wav) {
  const std::size_t data = wav.find("data");
  EXPECT_NE(data, std::string::npos);
  if (data == std::string::npos) return {};
  // The samples start after the chunk's four-byte name and four-byte size, and run to the end of
  // the file.
  std::vector<std::int16_t> values((wav.size() - data - 8) / 2);
  std::memcpy(values.data(), wav.data() + data + 8, values.size() * 2);
  return values;
}

std::string alsa_capture_configuration(const std::string& wav_path, const std::string& sink) {
  return "pcm_type.paced_wav {\n  lib \"" + sink +
         "\"\n}\n"
         "pcm.!default {\n  type paced_wav\n  file \"" +
         wav_path + "\"\n}\n";
}

std::string alsa_stopping_configuration(const std::string& wav_path,
                                        std::int64_t stop_after_frames) {
  std::string configuration = alsa_capture_configuration(wav_path);
  configuration.insert(configuration.rfind('}'),
                       "  stop_after_frames " + std::to_string(stop_after_frames) + "\n");
  return configuration;
}

std::int64_t frames_in(std::int64_t tick_32nds) {
  return samples_in(tick_32nds, sample_rate);
}

}  // namespace quilmar::testing
