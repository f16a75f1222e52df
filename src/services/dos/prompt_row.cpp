/*
 * Finds the row for the shell's prompt by scanning the screen upwards from row 25 for a non-blank
 * character.
 */
#include "services/dos/prompt_row.h"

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
  // With text on row 25, a 25-row terminal gives {25, true} and a 50-row one {26, false}.
  if (lowest + 1 > terminal_rows) return {terminal_rows, true};
  return {lowest + 1, false};
}

}  // namespace quilmar
