#pragma once

#include <cstdint>
#include <vector>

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
  // Appends one tone of `length_thirty_seconds` (1/32 clock tick); pitch 0 is silence.
  void append_tone(double pitch_hz, int length_thirty_seconds, std::vector<std::int16_t>& out);
  // Appends `count` silent samples, outside the count of the run.
  static void append_silence(std::int64_t count, std::vector<std::int16_t>& out);

  // Samples in the first `thirty_seconds` of a run.
  std::int64_t samples_in(std::int64_t thirty_seconds) const;

 private:
  unsigned sample_rate_hz_;
  std::int16_t amplitude_;
  std::int64_t run_thirty_seconds_ = 0;
  double phase_ = 0;  // in periods, 0 to 1
};

}  // namespace quilmar
