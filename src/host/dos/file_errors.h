#pragma once

#include <cstdint>

#include "host/dos/dos_interrupts.h"
#include "host/dos/error_codes.h"
#include "host/host_files.h"
#include "services/dos/dos_error.h"

namespace quilmar::dos {

// DOS's code for a call that failed: the one it returned in AX, or, for 83 (a critical error
// failed by the int 24h handler), the extended error behind it.
std::uint16_t dos_code_of(const Registers& failed);

// A failure with DOS's code `dos_code`: the file services' code, and DOS's own number.
inline HostStatus failure_for(std::uint16_t dos_code) {
  return {dos_error_for(dos_code), dos_code};
}

// The failure of a call that failed.
inline HostStatus failure_of(const Registers& failed) {
  return failure_for(dos_code_of(failed));
}

}  // namespace quilmar::dos
