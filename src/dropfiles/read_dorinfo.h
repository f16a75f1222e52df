#pragma once

namespace quilmar {

// Reads the first twelve lines of the drop file in source_dir into dorinfo_record: the one
// QUILMAR_DORINFO names, DORINFO1.DEF unless it names another.
void read_dorinfo();

}  // namespace quilmar
