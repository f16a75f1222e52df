#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound captured as a WAV file by a sound card that plays in real time, checked tone by tone.
namespace quilmar::testing {

// The 16-bit mono samples of a WAV file's data chunk.
std::vector<std::int16_t> wav_samples(const std::string& wav);

// Checks that the sound is the given tones, back to back, each of its quantised length, at
// the timer-divisor pitch, at 48 kHz. Only the end of the last tone may be missing, by up to
// `end_cut_allowed_samples`. Silence where the machine fed the card late is not the tones':
// it is left out, whatever its length.
void expect_tones(const std::vector<std::int16_t>& wave, const std::vector<int>& frequencies,
                  int length_tick_32nds, std::int64_t end_cut_allowed_samples = 0);

// The ALSA configuration that makes the test sound card (tests/support/paced_wav_sink.c) the
// default device, recording into `wav_path`.
std::string alsa_capture_configuration(const std::string& wav_path,
                                       const std::string& sink = QUILMAR_PACED_WAV_SINK);
// The same card, which also stops the program (SIGSTOP) after the write that brings what it
// was handed to `stop_after_frames` frames.
std::string alsa_stopping_configuration(const std::string& wav_path,
                                        std::int64_t stop_after_frames);

// Frames at 48 kHz in the first `tick_32nds` of a run of tones, as the card counts them; and
// the silence the card is handed before a run's first tone.
std::int64_t frames_in(std::int64_t tick_32nds);
inline constexpr std::int64_t lead_in_frames = 48000 * 40 / 1000;

}  // namespace quilmar::testing
