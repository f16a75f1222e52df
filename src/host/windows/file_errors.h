#pragma once

#include <windows.h>

#include "host/host_files.h"
#include "services/dos/dos_error.h"

namespace quilmar::windows {

// The DOS code of the file services for a Win32 error code.
DosError dos_error_for(DWORD error);
// A failure with Win32 error code `error`: its DOS code, and the number for its reason.
HostStatus failure_for(DWORD error);
// The failure of the call that just failed, by GetLastError.
HostStatus last_error();

}  // namespace quilmar::windows
