#pragma once

#include <cstdint>

namespace quilmar {

// While keys are queued a terminal or console always reports input ready, so a wait looks at
// the queue this often instead.
inline constexpr std::int64_t queued_key_recheck_ns = 5'000'000;

}  // namespace quilmar
