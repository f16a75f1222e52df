#pragma once

#include <cstdint>

namespace quilmar {

// One tone as the speaker's scheduler placed it on the monotonic clock.
struct ScheduledTone {
  std::int64_t start_ns = 0;
  std::int64_t length_ns = 0;
  int length_tick_32nds = 0;
  int frequency_hz = 0;  // as asked for; 0 is a silent pause
  double pitch_hz = 0;   // what the PC timer's divisor makes of it
};

// A tone's length in 1/32 clock tick: N = duration x 22 rounded (halves to even), then
// N + N / 2. 0.5 tick gives 16, 0.6 gives 19.
int tone_length_tick_32nds(double duration_ticks);

// The pitch the PC timer really sounds for a frequency: 1193180 / (1193180 / f); 0 for 0.
double timer_pitch_hz(int frequency_hz);

}  // namespace quilmar
