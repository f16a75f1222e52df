#include "services/dos/screen_text.h"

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

std::size_t screen_as_text(const ScreenModel& screen, bool utf8, std::string_view line_end,
                           char* out) {
  std::size_t length = 0;
  const int last_row = lowest_written_row(screen);
  for (int row = 1; row <= last_row; ++row) {
    int last_column = screen_columns;
    while (last_column >= 1 && screen.cell(row, last_column).character == ' ') --last_column;
    for (int column = 1; column <= last_column; ++column) {
      const unsigned char byte = screen.cell(row, column).character;
      // Printable ASCII is its own glyph everywhere: the common case, without the table.
      if (byte >= 32 && byte < 127) {
        out[length++] = static_cast<char>(byte);
      } else {
        length += cp437_glyph(byte, utf8, out + length);
      }
    }
    for (std::size_t index = 0; index < line_end.size() && index < 2; ++index) {
      out[length++] = line_end[index];
    }
  }
  return length;
}

}  // namespace quilmar
