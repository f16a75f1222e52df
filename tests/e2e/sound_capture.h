#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound captured as a WAV file (ALSA's file plugin), checked tone by tone.
namespace quilmar::testing {

// The 16-bit mono samples of a WAV file's data chunk.
std::vector<std::int16_t> wav_samples(const std::string& wav);

// Checks that the sound is the given tones, back to back, each of its quantised length, at
// the timer-divisor pitch, at 48 kHz.
void expect_tones(const std::vector<std::int16_t>& wave, const std::vector<int>& frequencies,
                  int length_thirty_seconds);

// Checks that every tone sounds, in order, at its timer-divisor pitch, whatever silence comes
// between them (wine's waveOut puts a mixer period of silence between buffers written as the
// program goes).
void expect_tones_in_order(const std::vector<std::int16_t>& wave,
                           const std::vector<int>& frequencies);

// The ALSA configuration that sends the default device into `wav_path`.
std::string alsa_capture_configuration(const std::string& wav_path);

}  // namespace quilmar::testing
