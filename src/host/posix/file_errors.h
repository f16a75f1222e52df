#pragma once

#include <sys/types.h>

#include <string>

#include "host/host_files.h"
#include "services/dos/dos_error.h"

namespace quilmar::posix {

// The DOS code of the file services for an errno value.
DosError dos_error_for(int error_number);
// A failure with errno value `error_number`: its DOS code, and the number for its reason.
HostStatus failure_for(int error_number);
// The failure of the call that just failed, by its errno value.
HostStatus last_error();
// open(2) that goes on after interruptions, never becomes the controlling terminal and closes
// on exec.
int open_retrying(const std::string& path, int flags, mode_t mode = 0);

}  // namespace quilmar::posix
