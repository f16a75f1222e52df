/*
 * Tells time and sleeps in nanoseconds of CLOCK_MONOTONIC, and passes on the moment the continue
 * handler noted.
 */
#include "host/posix/monotonic_clock.h"

#include <time.h>

#include <cerrno>

#include "host/posix/emergency.h"

namespace quilmar::posix {

std::int64_t MonotonicClock::now_ns() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void MonotonicClock::sleep_until_ns(std::int64_t deadline_ns) {
  timespec deadline{};
  deadline.tv_sec = static_cast<time_t>(deadline_ns / 1000000000);
  deadline.tv_nsec = static_cast<long>(deadline_ns % 1000000000);
  // The deadline is absolute, so sleeping again after a signal adds no delay, and a deadline
  // already past returns at once.
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

std::optional<std::int64_t> MonotonicClock::last_continued_ns() {
  const std::int64_t continued_ns = emergency_last_continued_ns();
  if (continued_ns == 0) return std::nullopt;
  return continued_ns;
}

}  // namespace quilmar::posix
