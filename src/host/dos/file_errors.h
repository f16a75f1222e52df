#pragma once

#include <cstdint>

#include "host/dos/dos_interrupts.h"
#include "services/dos/dos_error.h"

namespace quilmar::dos {

// The code of the file services for an error code DOS returned (docs/dos.md has the table).
DosError dos_error_for(std::uint16_t dos_code);

// DOS's code for a call that failed: the one it returned in AX, or, for 83 (a critical error
// failed by the int 24h handler), the extended error behind it.
std::uint16_t dos_code_of(const Registers& failed);

// The file services' code for a call that failed.
inline DosError failure_of(const Registers& failed) {
  return dos_error_for(dos_code_of(failed));
}

}  // namespace quilmar::dos
