#pragma once

#include "services/text.h"

namespace quilmar {

// Splits command_tail into source_dir and target_dir, and makes sure DORINFO1.DEF is in the
// source directory and not empty; reports a path error and ends the program when it is not.
void resolve_paths();

// Sets source_present: 1 when the file at path holds at least one byte. A missing file is
// created by the probe and, like an empty one, deleted again.
void probe_source(const Text& path);

// Tells the operator the command-line paths are wrong, chirps, waits, ends the program.
[[noreturn]] void report_path_error();

}  // namespace quilmar
