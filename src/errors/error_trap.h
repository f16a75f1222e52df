#pragma once

#include <string>

#include "services/dos/dos_error.h"

namespace quilmar {

// The trap's line for the error stream: "error 76 (Path Not Found): /srv/bbs/nod1", the
// message's words when the code has one, the subject when there is one.
std::string failure_report(DosError code, const std::string& subject);

// The program's one failure handler: the message and the code over the title screen, a siren,
// a three-second wait, and the end of the program with the failure's code as exit status.
[[noreturn]] void error_trap();

}  // namespace quilmar
