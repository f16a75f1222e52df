#pragma once

#include <cstddef>
#include <string_view>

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

// The most bytes screen_as_text writes with a line end of at most two bytes.
inline constexpr std::size_t screen_text_capacity = screen_rows * (screen_columns * 3 + 2);

// The screen as plain text, a log of what was shown: the rows top to bottom, each without its
// trailing blanks and ended by `line_end` (at most two bytes), the blank rows below the lowest
// written one left out; the glyphs in UTF-8 or as ASCII stand-ins. Writes into `out`
// (screen_text_capacity bytes) and returns the length; it allocates nothing, so a signal
// handler may call it.
std::size_t screen_as_text(const ScreenModel& screen, bool utf8, std::string_view line_end,
                           char* out);

}  // namespace quilmar
