#pragma once

#include <cstdint>

namespace quilmar {

// 18 x n + (n + 2) / 5 clock ticks for 0 < n < 131072, else without limit; a key typed during
// the wait ends it and stays unread. After a stop during the tones before it, the wait starts
// when it was due to on their schedule.
void wait_seconds_or_key(std::int32_t n);

// The wait's length in ticks; nothing when it has no limit.
std::int64_t wait_ticks(std::int32_t n);

}  // namespace quilmar
