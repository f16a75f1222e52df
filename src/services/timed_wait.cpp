#include "services/timed_wait.h"

#include "host/host.h"
#include "services/console.h"
#include "services/dos/pc_timer.h"
#include "services/speaker.h"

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
  if (ticks > 0) {
    // After a stop the wait starts when it was due to, on the schedule of the tones before it,
    // so a report stopped for longer than it lasts ends when the program goes on.
    const std::int64_t start_ns = speaker_return_due_after_stop_ns().value_or(clock.now_ns());
    deadline_ns = start_ns + ticks_to_ns(ticks);
  }
  installed_host().keyboard->wait_for_new_key(clock, deadline_ns);
}

}  // namespace quilmar
