#pragma once

#include <string>

namespace quilmar {

// Appends the glyph of a code-page-437 byte: UTF-8, or a plain ASCII stand-in for terminals
// whose character set is not UTF-8.
void append_cp437_glyph(std::string& out, unsigned char byte, bool utf8);

}  // namespace quilmar
