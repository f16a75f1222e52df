#pragma once

#include "host/clock.h"

namespace quilmar::posix {

// CLOCK_MONOTONIC: time while the program is stopped counts too, and the continue handler
// notes when it went on again.
class MonotonicClock : public Clock {
 public:
  std::int64_t now_ns() override;
  void sleep_until_ns(std::int64_t deadline_ns) override;
  std::optional<std::int64_t> last_continued_ns() override;
};

}  // namespace quilmar::posix
