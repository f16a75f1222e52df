#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace quilmar {

inline constexpr std::size_t cp437_glyph_max_bytes = 3;

// A byte's glyph as it is written out: in UTF-8, and as its ASCII stand-in.
struct EncodedGlyph {
  char utf8[cp437_glyph_max_bytes];
  unsigned char utf8_length;
  char ascii;
};

// Every byte's glyph, encoded when the program is compiled.
extern const std::array<EncodedGlyph, 256> cp437_encoded_glyphs;

// The Unicode character the PC's character generator shows for a code-page-437 byte.
char32_t cp437_code_point(unsigned char byte);

// Appends the glyph of a code-page-437 byte: UTF-8, or a plain ASCII stand-in for terminals
// whose character set is not UTF-8.
void append_cp437_glyph(std::string& out, unsigned char byte, bool utf8);

}  // namespace quilmar
