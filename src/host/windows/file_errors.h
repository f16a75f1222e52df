#pragma once

#include <windows.h>

#include "services/dos/dos_error.h"

namespace quilmar::windows {

// The DOS code of the file services for a Win32 error code.
DosError dos_error_for(DWORD error);
// The DOS code for the call that just failed.
DosError last_error();

}  // namespace quilmar::windows
