// Any text through text_to_number and round_to_int16; and digits with a power of ten, taken
// from the same bytes, converted exactly as glibc's strtod converts them.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "services/dos/dos_error.h"
#include "services/dos/number_format.h"
#include "services/dos/text_to_number.h"

namespace {

using quilmar::RunError;

constexpr std::uint64_t nineteen_nines = 9999999999999999999u;

// "DIGITSePOWER" with digits of up to 19 places: either digits and a power straight from the
// bytes, or the first 19 digits of the point halfway between two neighbouring doubles, moved
// by a few units, where a conversion that rounds twice or too early goes wrong.
std::string digits_and_power(const std::uint8_t* data) {
  std::uint64_t bits = 0;
  std::int16_t power_bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  std::memcpy(&power_bits, data + sizeof bits, sizeof power_bits);
  const int nudge = static_cast<std::int8_t>(data[10]) % 4;
  if ((data[11] & 1) == 0) {
    const std::uint64_t digits = bits % nineteen_nines + 1;
    return std::to_string(digits) + "e" + std::to_string(power_bits % 400);
  }
  // Below the largest finite double, so that its neighbour above is finite; the halfway point
  // is exact in x86-64's 80-bit long double.
  const double low = std::fmod(std::fabs(std::bit_cast<double>(bits)), 1.7976931348623157e308);
  if (std::isnan(low)) return "0";
  const long double halfway = (static_cast<long double>(low) + std::nextafter(low, INFINITY)) / 2;
  char text[40];
  std::snprintf(text, sizeof text, "%.18Le", halfway);  // d.dddddddddddddddddde±x
  std::string digits(1, text[0]);
  digits.append(text + 2, 18);
  const std::uint64_t nudged = std::stoull(digits) + static_cast<std::uint64_t>(nudge);
  if (nudged > nineteen_nines) return "0";
  return std::to_string(nudged) + "e" + std::to_string(std::atoi(text + 21) - 18);
}

void compare_with_strtod(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return;
  const std::string text = digits_and_power(data);
  const double expected = std::strtod(text.c_str(), nullptr);
  try {
    const double value = quilmar::text_to_number(text);
    if (std::isinf(expected) ||
        std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected)) {
      std::fprintf(stderr, "%s gave %a, strtod %a\n", text.c_str(), value, expected);
      std::abort();
    }
  } catch (const RunError& failure) {
    if (failure.code() != 6 || !std::isinf(expected)) {
      std::fprintf(stderr, "%s raised %d, strtod gave %a\n", text.c_str(), failure.code(),
                   expected);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const double value = text_to_number(text);
    if (!std::isfinite(value)) std::abort();  // overflow must raise 6, not give infinity
    round_to_int16(value);
  } catch (const RunError& failure) {
    if (failure.code() != 6 && failure.code() != 13) std::abort();
  }
  compare_with_strtod(data, size);
  return 0;
}
