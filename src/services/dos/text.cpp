/*
 * Searches, cuts, joins and compares byte strings without keeping state. Arguments come in as
 * views and results go out as new strings, so the caller's text is never changed. A negative count
 * or an overlong join leaves through raise_failure, which never returns, so the code after a check
 * can rely on it.
 */
#include "services/dos/text.h"

#include "services/dos/dos_error.h"

namespace quilmar {

void check_text_length(std::size_t length, std::string_view subject, std::string_view reason) {
  if (length > text_max_length) raise_failure(DosError::illegal_function_call, subject, reason);
}

int text_position(std::string_view text, std::string_view pattern) {
  // Without this, an empty pattern in an empty text would give 1.
  if (text.empty()) return 0;
  const std::size_t found = text.find(pattern);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

Text text_left(std::string_view text, long n) {
  // Must precede the cast: -1 would become a huge count and return the whole text.
  if (n < 0) raise_failure(DosError::illegal_function_call);
  return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text text_right(std::string_view text, long n) {
  if (n < 0) raise_failure(DosError::illegal_function_call);
  // Capping keeps the subtraction below from wrapping: 9 of "ABCD" gives count 4, start 0.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
  return Text(text.substr(text.size() - count));
}

Text text_trim_trailing(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? Text() : Text(text.substr(0, last + 1));
}

Text text_trim_leading(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An all-blank text must stop here, since substr throws when started at npos.
  return first == std::string_view::npos ? Text() : Text(text.substr(first));
}

Text text_concat(std::string_view a, std::string_view b) {
  check_text_length(a.size() + b.size());
  Text joined;
  joined.reserve(a.size() + b.size());
  joined.append(a).append(b);
  return joined;
}

bool text_equal(std::string_view a, std::string_view b) {
  return a == b;
}

char capital_letter(char byte) {
  // Bytes above 127 fail one of the two bounds whether char is signed or not.
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte;
}

Text text_capitals(std::string_view text) {
  Text capitals(text);
  for (char& byte : capitals) byte = capital_letter(byte);
  return capitals;
}

Text text_small_letters(std::string_view text) {
  Text small(text);
  for (char& byte : small) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
  }
  return small;
}

bool text_equal_ignoring_case(std::string_view a, std::string_view b) {
  // Equal sizes keep b[index] in range.
  if (a.size() != b.size()) return false;
  for (std::size_t index = 0; index < a.size(); ++index) {
    if (capital_letter(a[index]) != capital_letter(b[index])) return false;
  }
  return true;
}

}  // namespace quilmar
