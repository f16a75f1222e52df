#pragma once

#include <cstdint>

namespace quilmar {

// Monotonic time in nanoseconds. The program's tones and waits are measured on it; tests put
// a clock in its place that advances instantly.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ns() = 0;
  virtual void sleep_until_ns(std::int64_t deadline_ns) = 0;
};

// One PC timer tick is 65536 / 1193180 s; tones are measured in 1/32 of it.
inline constexpr std::int64_t timer_hz = 1193180;

// Timer periods (1/1193180 s) to nanoseconds, rounded, without overflow for long waits.
inline constexpr std::int64_t timer_periods_to_ns(std::int64_t periods) {
  const std::int64_t whole_seconds = periods / timer_hz;
  const std::int64_t rest = periods % timer_hz;
  return whole_seconds * 1000000000 + (rest * 1000000000 + timer_hz / 2) / timer_hz;
}
inline constexpr std::int64_t ticks_to_ns(std::int64_t ticks) {
  return timer_periods_to_ns(ticks * 65536);
}
inline constexpr std::int64_t thirty_seconds_of_tick_to_ns(std::int64_t count) {
  return timer_periods_to_ns(count * 2048);
}

}  // namespace quilmar
