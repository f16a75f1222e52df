#pragma once

#include <cstddef>
#include <string_view>

#include "services/dos/screen_model.h"

namespace quilmar {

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
