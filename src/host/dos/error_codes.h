#pragma once

#include <cstdint>

#include "services/dos/dos_error.h"

namespace quilmar::dos {

// The code of the file services for an error code DOS returned (docs/dos.md has the table).
DosError dos_error_for(std::uint16_t dos_code);

}  // namespace quilmar::dos
