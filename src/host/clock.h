#pragma once

#include <cstdint>

namespace quilmar {

// Monotonic time in nanoseconds. The program's tones and waits are measured on it; tests put
// a clock in its place that advances instantly.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ns() = 0;
  // Sleeps to an absolute deadline, so a run of sleeps does not drift.
  virtual void sleep_until_ns(std::int64_t deadline_ns) = 0;
};

}  // namespace quilmar
