#pragma once

#include "dropfiles/layout.h"

namespace quilmar {

inline constexpr int door_sys_lines = 31;
inline constexpr int long_door_sys_lines = 52;

// DOOR.SYS in its fixed order, door kits reading each line by its number: the 31 lines of the
// original layout, or all 52 with the 21 added later (the alias, the sysop's name, the
// error-correcting link) for the kits that read them.
Layout door_sys_layout(int lines = door_sys_lines);

}  // namespace quilmar
