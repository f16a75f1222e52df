#pragma once

#include <sys/types.h>

#include <string>

#include "services/dos/dos_error.h"

namespace quilmar::posix {

// The DOS code of the file services for an errno value.
DosError dos_error_for(int error_number);
// The DOS code for the errno value of the call that just failed.
DosError last_error();
// open(2) that goes on after interruptions, never becomes the controlling terminal and closes
// on exec.
int open_retrying(const std::string& path, int flags, mode_t mode = 0);

}  // namespace quilmar::posix
