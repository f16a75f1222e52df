#pragma once

#include "host/clock.h"

namespace quilmar::windows {

// QueryPerformanceCounter; the sleeps go to absolute deadlines.
class PerformanceClock : public Clock {
 public:
  PerformanceClock();
  std::int64_t now_ns() override;
  void sleep_until_ns(std::int64_t deadline_ns) override;

 private:
  std::int64_t frequency_ = 1;
};

}  // namespace quilmar::windows
