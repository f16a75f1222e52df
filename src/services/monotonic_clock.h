#pragma once

#include "services/clock.h"

namespace quilmar {

class MonotonicClock : public Clock {
 public:
  std::int64_t now_ns() override;
  // Sleeps to an absolute deadline, so a run of sleeps does not drift.
  void sleep_until_ns(std::int64_t deadline_ns) override;
};

}  // namespace quilmar
