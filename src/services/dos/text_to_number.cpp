#include "services/dos/text_to_number.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/dos/dos_error.h"

namespace quilmar {
namespace {

constexpr std::size_t examined_bytes = 255;
constexpr int exact_digits = 19;
constexpr int exponent_cap = 100000;  // far beyond any finite double either way
// Every whole number up to 2^53 and every power of ten up to 10^22 is exact as a double.
constexpr std::uint64_t exact_mantissa_limit = std::uint64_t{1} << 53;
constexpr int exact_power_limit = 22;
// One multiplication or division rounds once only where doubles are computed as doubles; the
// x87 of 32-bit x86 computes them wider and rounds twice, so there the C library converts.
constexpr bool doubles_computed_as_doubles = FLT_EVAL_METHOD == 0;
constexpr double exact_powers_of_ten[exact_power_limit + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What a type character needs to know about the number in front of it.
struct ScannedNumber {
  double value = 0;
  bool is_integer = true;
  int decimals = 0;  // significant digits after the point
};

// The digits times their power of ten, rounded once to the nearest 64-bit real.
double digits_times_power_of_ten(std::uint64_t digits, int power) {
  if (doubles_computed_as_doubles && digits <= exact_mantissa_limit &&
      power >= -exact_power_limit && power <= exact_power_limit) {
    // Both exact as reals, so one multiplication or division rounds once: the common case (a
    // count of minutes) without the C library's conversion.
    const double exact_digits_value = static_cast<double>(digits);
    const double scale_factor = exact_powers_of_ten[power < 0 ? -power : power];
    return power < 0 ? exact_digits_value / scale_factor : exact_digits_value * scale_factor;
  }
  // The C library's conversion of "DIGITSePOWER" rounds exactly once, on every host (a long
  // double is no wider than a double on some, such as armhf).
  const std::string exact = std::to_string(digits) + "e" + std::to_string(power);
  return std::strtod(exact.c_str(), nullptr);
}

bool skipped_inside_decimal(unsigned char byte) {
  return byte == 32 || byte == 9 || byte == 10 || byte == 13;
}

void check_type_character(const ScannedNumber& number, char type_character) {
  const bool fits_16 = number.value >= -32768.0 && number.value <= 32767.0;
  const bool fits_32 = number.value >= -2147483648.0 && number.value <= 2147483647.0;
  switch (type_character) {
    case '%':
      if (!number.is_integer || !fits_16) raise_failure(DosError::type_mismatch);
      break;
    case '&':
      if (!number.is_integer || !fits_32) raise_failure(DosError::type_mismatch);
      break;
    case '@':
      if (number.decimals > 4) raise_failure(DosError::type_mismatch);
      break;
    default:  // '#', '!' and every other byte are accepted as they are
      break;
  }
}

int digit_value(char byte, int base) {
  int value = -1;
  if (byte >= '0' && byte <= '9') value = byte - '0';
  if (byte >= 'A' && byte <= 'F') value = byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'f') value = byte - 'a' + 10;
  return value < base ? value : -1;
}

// "&H1F", "&O17" or "&17"; the window starts at the ampersand.
double scan_radix_integer(std::string_view window) {
  std::size_t position = 1;
  int base = 8;
  if (position < window.size()) {
    const char marker = window[position];
    if (marker == 'H' || marker == 'h') base = 16;
    if (marker == 'H' || marker == 'h' || marker == 'O' || marker == 'o') ++position;
  }
  std::uint64_t magnitude = 0;
  for (; position < window.size(); ++position) {
    const int digit = digit_value(window[position], base);
    if (digit < 0) break;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > 0xFFFFFFFFu) raise_failure(DosError::overflow);
  }
  ScannedNumber number;
  if (magnitude <= 0xFFFFu) {
    number.value = static_cast<double>(static_cast<std::int16_t>(magnitude));
  } else {
    number.value = static_cast<double>(static_cast<std::int32_t>(magnitude));
  }
  if (position < window.size()) check_type_character(number, window[position]);
  return number.value;
}

double scan_decimal(std::string_view window) {
  bool negative = false;
  bool sign_allowed = true;
  bool seen_point = false;
  bool in_exponent = false;
  bool exponent_sign_allowed = false;
  bool exponent_negative = false;
  int exponent = 0;
  std::uint64_t mantissa = 0;
  int mantissa_digits = 0;  // significant digits kept in mantissa
  int scale = 0;            // power of ten that the kept digits stand for
  std::size_t position = 0;
  for (; position < window.size(); ++position) {
    const char byte = window[position];
    if (skipped_inside_decimal(static_cast<unsigned char>(byte))) continue;
    if (in_exponent) {
      if ((byte == '+' || byte == '-') && exponent_sign_allowed) {
        exponent_negative = byte == '-';
        exponent_sign_allowed = false;
      } else if (byte >= '0' && byte <= '9') {
        exponent = std::min(exponent * 10 + (byte - '0'), exponent_cap);
        exponent_sign_allowed = false;
      } else {
        break;
      }
      continue;
    }
    if ((byte == '+' || byte == '-') && sign_allowed) {
      negative = byte == '-';
      sign_allowed = false;
    } else if (byte >= '0' && byte <= '9') {
      sign_allowed = false;
      const int digit = byte - '0';
      if (mantissa_digits == 0 && digit == 0) {
        if (seen_point) --scale;  // a leading zero after the point moves the digits right
      } else if (mantissa_digits < exact_digits) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit);
        ++mantissa_digits;
        if (seen_point) --scale;
      } else if (!seen_point) {
        ++scale;  // a dropped digit before the point still counts for the magnitude
      }
    } else if (byte == '.' && !seen_point) {
      sign_allowed = false;
      seen_point = true;
    } else if (byte == 'E' || byte == 'e' || byte == 'D' || byte == 'd') {
      in_exponent = true;
      exponent_sign_allowed = true;
    } else {
      break;
    }
  }

  ScannedNumber number;
  if (mantissa != 0) {
    int power = scale + (exponent_negative ? -exponent : exponent);
    std::uint64_t significant = mantissa;
    int stripped_power = power;
    while (significant % 10 == 0) {
      significant /= 10;
      ++stripped_power;
    }
    number.is_integer = stripped_power >= 0;
    number.decimals = stripped_power < 0 ? -stripped_power : 0;
    const double value = digits_times_power_of_ten(mantissa, power);
    if (std::isinf(value)) raise_failure(DosError::overflow);
    number.value = negative ? -value : value;
  }
  if (position < window.size()) check_type_character(number, window[position]);
  return number.value;
}

}  // namespace

double text_to_number(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  const std::string_view window = text.substr(start, examined_bytes);
  if (!window.empty() && window[0] == '&') return scan_radix_integer(window);
  return scan_decimal(window);
}

}  // namespace quilmar
