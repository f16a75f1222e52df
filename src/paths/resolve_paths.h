#pragma once

namespace quilmar {

// Splits command_tail into source_dir and target_dir, and makes sure DORINFO1.DEF is in the
// source directory and not empty; reports a path error and ends the program when it is not.
void resolve_paths();

}  // namespace quilmar
