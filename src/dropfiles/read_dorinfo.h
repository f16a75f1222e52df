#pragma once

namespace quilmar {

// Reads the first twelve lines of DORINFO1.DEF in source_dir into dorinfo_record.
void read_dorinfo();

}  // namespace quilmar
