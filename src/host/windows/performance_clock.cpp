/*
 * Reads the performance counter as nanoseconds and sleeps until deadlines on that same scale.
 */
#include "host/windows/performance_clock.h"

#include <windows.h>

#include <algorithm>

namespace quilmar::windows {

PerformanceClock::PerformanceClock() {
  LARGE_INTEGER frequency{};
  ::QueryPerformanceFrequency(&frequency);
  frequency_ = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

std::int64_t PerformanceClock::now_ns() {
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  const std::int64_t ticks = counter.QuadPart;
  // Seconds and remainder are scaled apart, as ticks * 1000000000 would soon overflow: 25000000
  // ticks at 10000000 a second give 2000000000 + 500000000.
  return ticks / frequency_ * 1000000000 + ticks % frequency_ * 1000000000 / frequency_;
}

void PerformanceClock::sleep_until_ns(std::int64_t deadline_ns) {
  // Sleep can wake early, so the clock decides.
  for (std::int64_t now = now_ns(); now < deadline_ns; now = now_ns()) {
    ::Sleep(static_cast<DWORD>(std::max<std::int64_t>(1, (deadline_ns - now) / 1000000)));
  }
}

}  // namespace quilmar::windows
