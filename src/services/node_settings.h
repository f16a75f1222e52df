#pragma once

#include <string>

#include "services/dos/text.h"

// The two multi-node settings, checked where the program first uses them. A bad value is the
// usage error 5, and the line on the error stream names the setting and its value.
namespace quilmar {

// QUILMAR_NODE: DOOR.SYS line 4, the decimal digits of 1 to 255 without sign or leading zero;
// "1" when it is empty.
Text node_number_setting(const std::string& value);

// QUILMAR_DORINFO: the drop file's name, DORINFO, one letter or digit and .DEF in any case
// (DORINFO2.DEF, dorinfoa.def); "dorinfo1.def" when it is empty.
Text dorinfo_name_setting(const std::string& value);

}  // namespace quilmar
