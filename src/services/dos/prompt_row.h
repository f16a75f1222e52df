#pragma once

#include "services/dos/screen_model.h"

namespace quilmar {

// The lowest row (1-25) holding a character other than a blank; 0 when there is none.
int lowest_written_row(const ScreenModel& screen);

// Where the shell's prompt goes once the screen is handed back: column 1 of the row below the
// lowest row holding a character other than a blank; when that is past the terminal's last row,
// its last row and one line feed, the one scroll the program makes. Row 0 when no row holds
// one. From there down the terminal is cleared in its own colours, never the model.
struct PromptRow {
  int row = 0;
  bool scroll = false;
};
PromptRow prompt_row(const ScreenModel& screen, int terminal_rows);

}  // namespace quilmar
