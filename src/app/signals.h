#pragma once

namespace quilmar {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT give the terminal back as it was found, silence the
// speaker, remove a temporary output file, then end the process by the same signal. A stop
// (Ctrl-Z) gives the terminal back too, and a continue takes it over again.
void install_signal_handlers();

}  // namespace quilmar
