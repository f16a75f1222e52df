#pragma once

#include "dropfiles/layout.h"
#include "services/drop_file_names.h"

namespace quilmar {

// The layout of a drop file the program writes; DOOR.SYS in 31 or 52 lines.
Layout layout_of(DropFile file, int door_sys_lines);

}  // namespace quilmar
