#pragma once

#include "host/settings.h"

namespace quilmar::posix {

// The settings, from the process's environment.
Settings read_environment_settings();

// Wires the real host and installs it: standard output drawn on when it is a terminal with
// cursor addressing, else a stream; the keyboard on standard input; the monotonic clock; the
// sound device; and the signal handlers that give all of it back. `settings` must outlive
// the run.
void install_posix_host(const Settings& settings);

}  // namespace quilmar::posix
