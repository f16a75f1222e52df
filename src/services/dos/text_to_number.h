#pragma once

#include <string_view>

namespace quilmar {

// The numeric value of a text, read the way the DOS runtime reads numbers: leading blanks,
// tabs and line feeds skipped, at most 255 bytes examined, &H and &O integers, blanks skipped
// inside decimals, one type character checked. Raises 6 on overflow and 13 when a type
// character does not fit the value, naming `subject` (what the text is); a text without a
// number gives 0.
double text_to_number(std::string_view text, std::string_view subject = {});

}  // namespace quilmar
