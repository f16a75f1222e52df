#pragma once

namespace quilmar {

// Whether the terminal on `output_descriptor` can and should show colour: not when NO_COLOR is
// set and not empty, when it is no terminal, or when TERM is unset, "dumb", unknown to
// terminfo or has fewer than 8 colours there.
bool host_display_shows_colour(int output_descriptor);

// Whether the locale's character set is UTF-8 (else box and block characters get ASCII
// stand-ins).
bool host_locale_is_utf8();

}  // namespace quilmar
