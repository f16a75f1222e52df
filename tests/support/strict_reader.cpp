/*
 * Checks a DOOR.SYS by splitting it into lines and reading its numbers with no leniency. Failures
 * are reported through gtest from within the helper.
 */
#include "support/strict_reader.h"

#include <gtest/gtest.h>

namespace quilmar::testing {

// A closing CR LF adds no empty line, while a tail without one is kept as a line. A lone CR or LF
// stays inside its line.
std::vector<std::string> door_sys_lines_of(const std::string& door_sys) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = door_sys.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(door_sys.substr(start, end - start));
  }
  if (start != door_sys.size()) lines.push_back(door_sys.substr(start));
  return lines;
}

std::optional<long long> strict_integer(const std::string& text) {
  const std::size_t first_digit = !text.empty() && text[0] == '-' ? 1 : 0;
  // At most ten digits get through, so the sum below cannot overflow a long long; the 32-bit range
  // is tested at the end.
  if (text.size() == first_digit || text.size() > first_digit + 10) return std::nullopt;
  long long value = 0;
  for (std::size_t index = first_digit; index < text.size(); ++index) {
    if (text[index] < '0' || text[index] > '9') return std::nullopt;
    value = value * 10 + (text[index] - '0');
  }
  // The sign goes on before the range test, so -2147483648 is accepted and 2147483648 is not.
  if (first_digit == 1) value = -value;
  if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
  return value;
}

void expect_strict_reader_accepts(const std::string& door_sys, const std::string& security) {
  const std::vector<std::string> lines = door_sys_lines_of(door_sys);
  // Stops here on a wrong count, as the indexes below need all the lines.
  ASSERT_EQ(lines.size(), 31u) << "a DOOR.SYS of 31 lines ended by CR LF";
  // Anything but 8 is a 7-bit caller to a door kit, so line 3 holds the data bits alone.
  EXPECT_TRUE(lines[2] == "7" || lines[2] == "8") << "line 3 '" << lines[2] << "' is no 7 or 8";
  EXPECT_TRUE(strict_integer(lines[17]).has_value())
      << "a strict reader cannot read line 18 '" << lines[17] << "'";
  if (const auto level = strict_integer(security)) {
    EXPECT_EQ(strict_integer(lines[14]), level) << "line 15 '" << lines[14] << "'";
  }
}

}  // namespace quilmar::testing
