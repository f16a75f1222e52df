#pragma once

#include <string>

namespace quilmar::posix {

// What the terminal of type `terminal_type` on `output_descriptor` can do, from the terminal
// database. A type that is empty, "dumb" or unknown can do neither.
struct TerminalAbilities {
  bool cursor_addressing = false;
  bool colour = false;  // at least 8 colours
};
TerminalAbilities terminal_abilities(int output_descriptor, const std::string& terminal_type);

// Whether the locale's character set is UTF-8 (else box and block characters get ASCII
// stand-ins), as its name says: "C.UTF-8", "de_DE.utf8". Read from the name, the C library's
// locale machinery is never loaded.
bool locale_is_utf8(const std::string& locale_name);

}  // namespace quilmar::posix
