#pragma once

namespace quilmar {

// Tells the operator the command-line paths are wrong, chirps, waits, ends the program.
[[noreturn]] void report_path_error();

}  // namespace quilmar
