#pragma once

#include "services/dos/text.h"

namespace quilmar {

// Sets source_present: 1 when the file at path holds at least one byte. A missing file is
// created by the probe and, like an empty one, deleted again; a symbolic link that leads
// nowhere counts as missing and is left alone.
void probe_source(const Text& path);

}  // namespace quilmar
