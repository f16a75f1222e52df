#pragma once

namespace quilmar::posix {

// Auto-wrap off while drawing, so the cell at row 25, column 80 is drawn without a scroll.
inline constexpr char vt_drawing_modes[] = "\x1b[?7l";
// What undoes the drawing: attributes reset, auto-wrap back on.
inline constexpr char vt_restore_modes[] = "\x1b[0m\x1b[?7h";

}  // namespace quilmar::posix
