#pragma once

#include <string>
#include <string_view>

namespace quilmar {

// A text is a byte string in code page 437 of at most 32767 bytes, compared byte by byte.
using Text = std::string;

inline constexpr std::size_t text_max_length = 32767;

// Raises 5 when a text of this length could not exist, naming what it is about when told.
void check_text_length(std::size_t length, std::string_view subject = {},
                       std::string_view reason = {});

// 1-based position of pattern in text; 0 when absent or text is empty; 1 for an empty pattern.
int text_position(std::string_view text, std::string_view pattern);
Text text_left(std::string_view text, long n);
Text text_right(std::string_view text, long n);
Text text_trim_trailing(std::string_view text);
Text text_trim_leading(std::string_view text);
Text text_concat(std::string_view a, std::string_view b);
bool text_equal(std::string_view a, std::string_view b);

// The DOS letter case: only a to z have capitals; every other byte stays as it is.
char capital_letter(char byte);
Text text_capitals(std::string_view text);
Text text_small_letters(std::string_view text);
bool text_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace quilmar
