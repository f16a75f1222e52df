#pragma once

#include "host/clock.h"

namespace quilmar::dos {

// Time from the BIOS's tick count (0040:006C, 18.2 a second, counted from midnight) refined by
// the timer's channel 0, whose counter runs through one tick's 65536 periods: a clock to the
// timer's period (0.84 us) that goes on across midnight.
class BiosClock : public Clock {
 public:
  // Puts channel 0 in mode 2 (rate generator) at the BIOS's rate, whose count falls evenly
  // through the tick; mode 3 is back at the end of the process.
  BiosClock();
  std::int64_t now_ns() override;
  void sleep_until_ns(std::int64_t deadline_ns) override;

 private:
  std::uint32_t last_ticks_ = 0;
  std::int64_t midnight_periods_ = 0;  // the days passed since the start, in timer periods
  std::int64_t last_periods_ = 0;
};

}  // namespace quilmar::dos
