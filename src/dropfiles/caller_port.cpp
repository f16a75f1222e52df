/*
 * Sorts a port line into local, numbered or other by peeling it from the left: outer blanks, an
 * optional COM, more blanks, then digits. The number returned points into the line passed in,
 * which must outlive it.
 */
#include "dropfiles/caller_port.h"

#include "services/dos/text.h"

namespace quilmar {
namespace {

std::string_view without_blanks_at_ends(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // For an empty or all-blank text, substr would be handed npos and throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view without_leading(std::string_view text, char byte) {
  const std::size_t first = text.find_first_not_of(byte);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         text_equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

}  // namespace

CallerPort caller_port(std::string_view line) {
  const std::string_view port = without_blanks_at_ends(line);
  if (port.empty() || text_equal_ignoring_case(port, "LOCAL")) return {PortKind::local, {}};
  std::string_view rest = port;
  if (starts_with_ignoring_case(rest, "COM")) rest = without_leading(rest.substr(3), ' ');
  const std::size_t digits = rest.find_first_not_of("0123456789");
  const std::size_t digits_end = digits == std::string_view::npos ? rest.size() : digits;
  const std::string_view after_digits = rest.substr(digits_end);
  // The empty braces give PortKind::other, the member's default: "COM1:2400" leaves ":2400" after
  // its digits, and "COM" alone has no digits.
  if (digits_end == 0 || !(after_digits.empty() || after_digits == ":")) return {};
  const std::string_view number = without_leading(rest.substr(0, digits_end), '0');
  // Nothing but zeros, as in "COM0:" or "00"; "COM01" goes on as number "1".
  if (number.empty()) return {PortKind::local, {}};
  return {PortKind::numbered, number};
}

}  // namespace quilmar
