#pragma once

#include <cstdint>
#include <optional>

namespace quilmar {

// Monotonic time in nanoseconds. The program's tones and waits are measured on it; tests put
// a clock in its place that advances instantly.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ns() = 0;
  // Sleeps to an absolute deadline, so a run of sleeps does not drift.
  virtual void sleep_until_ns(std::int64_t deadline_ns) = 0;
  // When the program last went on after being stopped (SIGSTOP, Ctrl-Z), on this clock;
  // nothing when it never was (a host whose programs are not stopped). It tells a stop from a
  // late program: what fell due while stopped is past, not late.
  virtual std::optional<std::int64_t> last_continued_ns() { return std::nullopt; }
};

}  // namespace quilmar
