#include "services/dos/tone_schedule.h"

#include <cmath>

#include "services/dos/pc_timer.h"

namespace quilmar {

int tone_length_tick_32nds(double duration_ticks) {
  // The default rounding mode takes halves to the even neighbour.
  const auto n = static_cast<int>(std::nearbyint(duration_ticks * 22));
  return n + n / 2;
}

double timer_pitch_hz(int frequency_hz) {
  if (frequency_hz == 0) return 0.0;
  return static_cast<double>(timer_hz) / static_cast<double>(timer_hz / frequency_hz);
}

}  // namespace quilmar
