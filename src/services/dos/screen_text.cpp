/*
 * Finds where the text on a ScreenModel ends, to place the shell's prompt below it or to copy the
 * screen out as plain bytes. Only the character decides what is blank, so a blank on a coloured
 * background counts as empty too. screen_as_text makes two passes: the first finds each row's end
 * and the last row with text, the second writes the bytes.
 */
#include "services/dos/screen_text.h"

#include <cstring>

#include "services/dos/cp437.h"

namespace quilmar {

int lowest_written_row(const ScreenModel& screen) {
  for (int row = screen_rows; row >= 1; --row) {
    for (int column = 1; column <= screen_columns; ++column) {
      if (screen.cell(row, column).character != ' ') return row;
    }
  }
  return 0;
}

PromptRow prompt_row(const ScreenModel& screen, int terminal_rows) {
  const int lowest = lowest_written_row(screen);
  if (lowest == 0 || terminal_rows < 1) return {};
  if (lowest + 1 > terminal_rows) return {terminal_rows, true};
  return {lowest + 1, false};
}

std::size_t screen_as_text(const ScreenModel& screen, bool utf8, std::string_view line_end,
                           char* out) {
  // screen_text_capacity counts two bytes for each line end, so a longer one is cut.
  const std::size_t line_end_bytes = line_end.size() < 2 ? line_end.size() : 2;
  // Each row's end without its trailing blanks, in one pass; rows below the lowest written one
  // are left out.
  const Cell* row_ends[screen_rows];
  int last_row = 0;
  for (int row = 1; row <= screen_rows; ++row) {
    const Cell* first = &screen.cell(row, 1);
    // One past column 80; this relies on a row's cells lying next to each other.
    const Cell* end = first + screen_columns;
    while (end > first && end[-1].character == ' ') --end;
    row_ends[row - 1] = end;
    // A blank row between written ones comes before last_row and still gets its line end.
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
  // No terminating zero is written, so the length alone marks the end.
  return static_cast<std::size_t>(next - out);
}

}  // namespace quilmar
