#pragma once

#include <string>

namespace quilmar::posix {

// Whether the terminal of type `terminal_type` on `output_descriptor` can show colour: not
// when it is no terminal, or when the type is empty, "dumb", unknown to terminfo or has fewer
// than 8 colours there.
bool terminal_shows_colour(int output_descriptor, const std::string& terminal_type);

// Whether the locale's character set is UTF-8 (else box and block characters get ASCII
// stand-ins).
bool locale_is_utf8();

}  // namespace quilmar::posix
