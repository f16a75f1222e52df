#pragma once

#include <string>

namespace quilmar {

// The program's entry on a host whose operating system hands it the command tail as one text
// (DOS), as main is where it hands over argv: defined by the program (app/main.cpp) and
// called by the host's start-up code. Returns the exit status.
int program_main_on_tail(const std::string& tail);

}  // namespace quilmar
