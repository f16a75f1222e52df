/*
 * Shows what has been drawn, then waits for a key, with a limit counted in timer ticks.
 */
#include "services/timed_wait.h"

#include "host/host.h"
#include "services/console.h"
#include "services/dos/pc_timer.h"

namespace quilmar {

std::int64_t wait_ticks(std::int32_t n) {
  if (n <= 0 || n >= 131072) return 0;
  // The division drops the remainder: 3 gives 54 + 1 = 55, 2 gives 36 + 0.
  return 18 * static_cast<std::int64_t>(n) + (n + 2) / 5;
}

void wait_seconds_or_key(std::int32_t n) {
  console_present();
  Clock& clock = *installed_host().clock;
  const std::int64_t ticks = wait_ticks(n);
  std::optional<std::int64_t> deadline_ns;
  // Zero ticks leave the deadline empty: no time limit.
  if (ticks > 0) deadline_ns = clock.now_ns() + ticks_to_ns(ticks);
  installed_host().keyboard->wait_for_new_key(clock, deadline_ns);
}

}  // namespace quilmar
