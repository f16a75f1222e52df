#pragma once

#include <cstddef>

#include "services/dos/screen_model.h"

namespace quilmar::posix {

// Auto-wrap off while drawing, so the cell at row 25, column 80 is drawn without a scroll.
inline constexpr char vt_drawing_modes[] = "\x1b[?7l";
// What undoes the drawing: attributes reset, auto-wrap back on.
inline constexpr char vt_restore_modes[] = "\x1b[0m\x1b[?7h";

// The most bytes vt_prompt_sequence writes.
inline constexpr std::size_t vt_prompt_sequence_capacity = 24;

// After vt_restore_modes: the cursor to the prompt's row below the screen (see prompt_row) on a
// terminal of `rows` rows, and that row and all below it cleared in the terminal's own colours.
// Writes into `out` and returns the length (0 when there is no such row); it allocates nothing,
// so a signal handler may call it.
std::size_t vt_prompt_sequence(const ScreenModel& screen, int rows, char* out);

}  // namespace quilmar::posix
