#pragma once

#include <windows.h>

#include <string>

#include "services/dos/dos_error.h"

namespace quilmar::windows {

// The DOS code of the file services for a Win32 error code.
DosError dos_error_for(DWORD error);
// The DOS code for the call that just failed.
DosError last_error();

// A path in UTF-16 for the wide Win32 calls; the program's paths are bytes of the ANSI code
// page, as the command line brings them.
std::wstring wide(const std::string& text);

}  // namespace quilmar::windows
