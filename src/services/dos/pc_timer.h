#pragma once

#include <cstdint>

namespace quilmar {

// The PC timer runs at 1193180 Hz; one clock tick is 65536 of its periods (about 54.9 ms),
// and tones are measured in 1/32 of a tick.
inline constexpr std::int64_t timer_hz = 1193180;

// Timer periods to nanoseconds, rounded, without overflow for long waits.
inline constexpr std::int64_t timer_periods_to_ns(std::int64_t periods) {
  const std::int64_t whole_seconds = periods / timer_hz;
  const std::int64_t rest = periods % timer_hz;
  return whole_seconds * 1000000000 + (rest * 1000000000 + timer_hz / 2) / timer_hz;
}
inline constexpr std::int64_t ticks_to_ns(std::int64_t ticks) {
  return timer_periods_to_ns(ticks * 65536);
}
inline constexpr std::int64_t tick_32nds_to_ns(std::int64_t count) {
  return timer_periods_to_ns(count * 2048);
}

}  // namespace quilmar
