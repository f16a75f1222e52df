/*
 * Turns a screen into text in two passes: the first finds where each row's text ends and the
 * lowest row with any, the second writes glyphs and line ends down to that row.
 */
#include "host/terminal_and_card_hosts/screen_text.h"

#include <cstring>

#include "host/terminal_and_card_hosts/cp437.h"

namespace quilmar {

std::size_t screen_as_text(const ScreenModel& screen, bool utf8, std::string_view line_end,
                           char* out) {
  // A longer line end is cut to two bytes, which keeps the output within screen_text_capacity.
  const std::size_t line_end_bytes = line_end.size() < 2 ? line_end.size() : 2;
  // Each row's end without its trailing blanks, in one pass; rows below the lowest written one
  // are left out.
  const Cell* row_ends[screen_rows];
  int last_row = 0;
  for (int row = 1; row <= screen_rows; ++row) {
    const Cell* first = &screen.cell(row, 1);
    const Cell* end = first + screen_columns;
    while (end > first && end[-1].character == ' ') --end;
    row_ends[row - 1] = end;
    // A blank row has end == first and does not count; if all are blank, last_row stays 0 and the
    // length returned is 0.
    if (end > first) last_row = row;
  }
  char* next = out;
  for (int row = 1; row <= last_row; ++row) {
    const Cell* const end = row_ends[row - 1];
    if (utf8) {
      for (const Cell* cell = &screen.cell(row, 1); cell < end; ++cell) {
        const EncodedGlyph& glyph = cp437_encoded_glyphs[cell->character];
        std::memcpy(next, glyph.utf8, glyph.utf8_length);
        next += glyph.utf8_length;
      }
    } else {
      for (const Cell* cell = &screen.cell(row, 1); cell < end; ++cell) {
        *next++ = cp437_encoded_glyphs[cell->character].ascii;
      }
    }
    std::memcpy(next, line_end.data(), line_end_bytes);
    next += line_end_bytes;
  }
  return static_cast<std::size_t>(next - out);
}

}  // namespace quilmar
