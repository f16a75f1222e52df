#pragma once

#include <string>
#include <vector>

#include "services/dos/text.h"
#include "services/drop_file_names.h"

// The settings of what a run writes, checked where the program first uses them, with the
// multi-node settings. A bad value is the usage error 5, and the line on the error stream names
// the setting and its value.
namespace quilmar {

// QUILMAR_WRITE: the drop files to write, by their names in any letter case, separated by
// commas or blanks; in the order they are put in place. DOOR.SYS alone when it is empty.
std::vector<DropFile> drop_files_setting(const std::string& value);

// QUILMAR_DOOR_SYS_LINES: 31 or 52; 31 when it is empty.
int door_sys_lines_setting(const std::string& value);

// QUILMAR_DOOR32_HANDLE: a handle for DOOR32.SYS, the decimal digits of 0 to 2147483647 without
// sign or leading zero; empty (none) when it is empty.
Text door32_handle_setting(const std::string& value);

}  // namespace quilmar
