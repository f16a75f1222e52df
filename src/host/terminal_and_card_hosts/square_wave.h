#pragma once

#include <cstdint>
#include <vector>

#include "services/dos/tone_schedule.h"

namespace quilmar {

// Samples of back-to-back tones at a fixed sample rate: a square wave whose phase runs on
// from tone to tone (no click at a boundary), lengths counted from the start of the run so
// that rounding never adds up.
class SquareWave {
 public:
  SquareWave(unsigned sample_rate_hz, std::int16_t amplitude)
      : sample_rate_hz_(sample_rate_hz), amplitude_(amplitude) {}

  // Starts a new run of tones.
  void restart();
  // Appends one tone of `length_tick_32nds` (1/32 clock tick); pitch 0 is silence.
  void append_tone(double pitch_hz, int length_tick_32nds, std::vector<std::int16_t>& out);
  // Appends `count` silent samples, outside the count of the run.
  static void append_silence(std::int64_t count, std::vector<std::int16_t>& out);

  // Samples in the first `tick_32nds` of a run.
  std::int64_t samples_in(std::int64_t tick_32nds) const;

 private:
  unsigned sample_rate_hz_;
  std::int16_t amplitude_;
  std::int64_t run_tick_32nds_ = 0;
  double phase_ = 0;  // in periods, 0 to 1
};

// How the tones go to a sound card on every host: 48 kHz mono, a quarter of full scale (heard,
// not startling), and 40 ms of silence before each run of tones, so that the device never runs
// dry between them.
struct CardToneFormat {
  unsigned sample_rate_hz;
  std::int16_t amplitude;
  unsigned lead_in_ms;
};
inline constexpr CardToneFormat card_tone_format{48000, 8192, 40};

// The samples a sound card plays for each tone as the scheduler places it. A tone that starts
// a little late (a busy machine) still joins the sound already queued: a lead-in of silence
// before each run keeps the device that far ahead. Only after a longer pause has the device
// played out, and a new run begins.
class ToneSampler {
 public:
  explicit ToneSampler(const CardToneFormat& format = card_tone_format)
      : sample_rate_hz_(format.sample_rate_hz),
        lead_in_ms_(format.lead_in_ms),
        wave_(format.sample_rate_hz, format.amplitude) {}

  // The samples to hand to the device for this tone.
  const std::vector<std::int16_t>& samples_for(const ScheduledTone& tone);
  // What sounded was dropped: the next tone starts a new run.
  void forget() { run_end_ns_ = -1; }

 private:
  unsigned sample_rate_hz_;
  unsigned lead_in_ms_;
  SquareWave wave_;
  std::int64_t run_end_ns_ = -1;  // where the tones handed over so far end
  std::vector<std::int16_t> samples_;
};

}  // namespace quilmar
