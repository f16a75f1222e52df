#pragma once

#include "host/host_streams.h"
#include "host/settings.h"

// The host this program was built for, one source per host (host/posix/native_host.cpp,
// host/windows/native_host.cpp, host/dos/native_host.cpp), picked by the build.
namespace quilmar {

// What the usage text says that only this host can: how a run ends when it is interrupted
// (after "255 a failure that could not be reported; "), and where the sysop reads more.
struct HostUsageNotes {
  const char* interrupted;
  const char* more;
  bool drive_mapping = true;  // QUILMAR_DRIVE_<letter> means something here
};
HostUsageNotes host_usage_notes();

// The host's standard output and error; there before the host is installed, for the answers
// to --help and --version.
HostStreams& native_streams();

// The settings, from the process's environment.
Settings read_environment_settings();

// Wires the real host and installs it: the screen on standard output (drawn when it is a
// terminal that can address the cursor, else a log at the end), the keyboard on standard
// input, the monotonic clock, the sound device, and the handlers that give all of it back
// however the program ends. `settings` must outlive the run.
void install_native_host(const Settings& settings);

}  // namespace quilmar
