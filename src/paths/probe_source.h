#pragma once

#include "services/files.h"

namespace quilmar {

// Sets source_present: 1 when `file` holds at least one byte. An empty one is deleted (and
// empty_source_deleted set); a missing one is not created, and a symbolic link that leads
// nowhere counts as missing and is left alone.
void probe_source(const FilePath& file);

}  // namespace quilmar
