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
  char* next = out;
  const int last_row = lowest_written_row(screen);
  for (int row = 1; row <= last_row; ++row) {
    const Cell* first = &screen.cell(row, 1);
    const Cell* end = first + screen_columns;
    while (end > first && end[-1].character == ' ') --end;
    for (const Cell* cell = first; cell < end; ++cell)
      next += cp437_glyph(cell->character, utf8, next);
    for (std::size_t index = 0; index < line_end.size() && index < 2; ++index) {
      *next++ = line_end[index];
    }
  }
  return static_cast<std::size_t>(next - out);
}

}  // namespace quilmar
