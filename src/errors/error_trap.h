#pragma once

namespace quilmar {

// The program's one failure handler: the message and the code over the title screen, a siren,
// a three-second wait, and the end of the program with the failure's code as exit status.
[[noreturn]] void error_trap();

}  // namespace quilmar
