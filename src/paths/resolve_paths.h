#pragma once

namespace quilmar {

// Checks the settings, then takes source_dir and target_dir from the command line (two arguments
// whole, else the tail split at its first blank; its usage errors are raised here) and finds
// each directory once. When the tail names them, makes sure the drop file to read (the one
// QUILMAR_DORINFO names, DORINFO1.DEF unless it names another) is in the source directory and
// not empty; reports a path error and ends the program when it is not.
void resolve_paths();

}  // namespace quilmar
