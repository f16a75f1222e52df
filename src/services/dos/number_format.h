#pragma once

#include <cstdint>
#include <string_view>

#include "services/dos/text.h"

namespace quilmar {

// A sign character (blank or "-"), the digits, one trailing blank: 3600 gives " 3600 ".
Text format_number(std::int32_t n);

// The digits alone, "-" first when negative: 3600 gives "3600", -300 gives "-300". Strict
// readers (Pascal's Val, StrToInt) refuse the blanks of format_number.
Text plain_number(std::int32_t n);

// Nearest 16-bit integer, halves to even; raises 6 outside -32768..32767, naming `subject`.
std::int16_t round_to_int16(double x, std::string_view subject = {});

}  // namespace quilmar
