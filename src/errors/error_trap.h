#pragma once

#include <string>

#include "services/dos/dos_error.h"

namespace quilmar {

// The trap's line for the error stream: "error 57 (I/O Error): /srv/doors/DOOR.SYS:
// Input/output error", the message's words when the code has one, then the subject and the
// host's reason when there are.
std::string failure_report(const Failure& failure);

// The program's one failure handler: the message and the code over the title screen, a siren,
// a three-second wait, and the end of the program with the failure's code as exit status.
[[noreturn]] void error_trap();

}  // namespace quilmar
