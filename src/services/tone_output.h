#pragma once

#include <cstdint>

namespace quilmar {

// One tone as the scheduler placed it on the monotonic clock.
struct ScheduledTone {
  std::int64_t start_ns = 0;
  std::int64_t length_ns = 0;
  int length_thirty_seconds = 0;  // of a clock tick
  int frequency_hz = 0;           // as asked for; 0 is a silent pause
  double pitch_hz = 0;            // what the PC timer's divisor makes of it
};

// Where tones sound. The scheduler owns the timing; an output only plays what it is given.
class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  virtual void play(const ScheduledTone& tone) = 0;
  // Stops what sounds and drops what is queued.
  virtual void silence() = 0;
};

// Keeps every tone's timing and makes no sound.
class SilentToneOutput : public ToneOutput {
 public:
  void play(const ScheduledTone&) override {}
  void silence() override {}
};

}  // namespace quilmar
