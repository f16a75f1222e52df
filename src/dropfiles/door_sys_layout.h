#pragma once

#include <span>

#include "dropfiles/layout.h"

namespace quilmar {

inline constexpr int door_sys_lines = 31;

// DOOR.SYS's 31 lines in their fixed order: door kits read them by their numbers.
std::span<const LayoutLine> door_sys_layout();

}  // namespace quilmar
