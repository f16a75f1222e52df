#include "services/dos/text_to_number.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "services/dos/dos_error.h"

namespace quilmar {
namespace {

constexpr std::size_t examined_bytes = 255;
constexpr int exact_digits = 19;
constexpr int exponent_cap = 100000;  // far beyond any finite double either way

// What a type character needs to know about the number in front of it.
struct ScannedNumber {
  double value = 0;
  bool is_integer = true;
  int decimals = 0;  // significant digits after the point
};

// The conversion is done in integers alone, so that it gives the same double whatever the
// floating-point unit computes in (the x87 rounds to 64 bits or to 53, emulators differ).
// 10^309 is beyond the largest double; 10^19 * 10^-343 is below half the smallest.
constexpr int largest_power = 308;
constexpr int smallest_power = -342;
constexpr int limb_bits = 32;
constexpr int limbs_for(int bits) {
  return (bits + limb_bits - 1) / limb_bits;
}
// More bits than 5^count has (log2(5) is below 7/3).
constexpr int bits_of_power_of_five(int count) {
  return count * 7 / 3 + 1;
}
// The digits (64 bits) are placed two limbs up, and as many limbs more as 5^-power has bits
// when they are to be divided by it: the quotient then keeps more than 64 bits to round from.
constexpr int placing_limbs(int power) {
  return 2 + (power < 0 ? limbs_for(bits_of_power_of_five(-power)) : 0);
}
constexpr int limb_capacity =
    std::max(placing_limbs(0) + 2 + limbs_for(bits_of_power_of_five(largest_power)),
             placing_limbs(smallest_power) + 2);
// 5^13 and 5^6 are the largest powers of five below 2^32 and 2^16.
constexpr int largest_multiplier_power = 13;
constexpr int largest_divisor_power = 6;
constexpr int mantissa_bits = 53;
constexpr int smallest_exponent = -1074;  // of the lowest bit of the smallest subnormal
constexpr std::uint64_t infinity_bits = std::uint64_t{0x7FF} << 52;

// A whole number, never 0, in 32-bit limbs, least significant first; the top limb in use is
// not 0.
struct WideInteger {
  std::uint32_t limbs[limb_capacity] = {};
  int size = 0;

  std::uint32_t limb(int index) const { return index < size ? limbs[index] : 0; }
  void trim() {
    while (limbs[size - 1] == 0) --size;
  }
};

void multiply(WideInteger& number, std::uint32_t factor) {
  std::uint32_t carry = 0;
  for (int index = 0; index < number.size; ++index) {
    const std::uint64_t product = std::uint64_t{number.limbs[index]} * factor + carry;
    number.limbs[index] = static_cast<std::uint32_t>(product);
    carry = static_cast<std::uint32_t>(product >> 32);
  }
  if (carry != 0) number.limbs[number.size++] = carry;
}

// Divides by a divisor below 2^16, half a limb at a time, so that every division is of 32-bit
// numbers (no helper for 64-bit division on 16-bit and 32-bit x86); true when it leaves a
// remainder.
bool divide(WideInteger& number, std::uint32_t divisor) {
  std::uint32_t remainder = 0;
  for (int index = number.size - 1; index >= 0; --index) {
    const std::uint32_t limb = number.limbs[index];
    const std::uint32_t high = remainder << 16 | limb >> 16;
    const std::uint32_t low = (high % divisor) << 16 | (limb & 0xFFFF);
    number.limbs[index] = (high / divisor) << 16 | low / divisor;
    remainder = low % divisor;
  }
  number.trim();
  return remainder != 0;
}

int bit_length(const WideInteger& number) {
  return (number.size - 1) * limb_bits + std::bit_width(number.limbs[number.size - 1]);
}

// The 64 bits from bit `position` up.
std::uint64_t bits_from(const WideInteger& number, int position) {
  const int index = position / limb_bits;
  const int offset = position % limb_bits;
  const std::uint64_t low = number.limb(index) | std::uint64_t{number.limb(index + 1)} << 32;
  return low >> offset | (std::uint64_t{number.limb(index + 2)} << 32) << (32 - offset);
}

bool any_bit_below(const WideInteger& number, int position) {
  const int index = std::min(position / limb_bits, number.size);
  for (int below = 0; below < index; ++below) {
    if (number.limbs[below] != 0) return true;
  }
  const std::uint32_t mask = (std::uint32_t{1} << position % limb_bits) - 1;
  return (number.limb(index) & mask) != 0;
}

// The digits times their power of ten, rounded once to the nearest double (ties to even);
// raises 6 when that is beyond the largest double.
double digits_times_power_of_ten(std::uint64_t digits, int power, std::string_view subject) {
  if (power > largest_power) raise_failure(DosError::overflow, subject);
  if (power < smallest_power) return 0;
  // digits * 10^power = digits * 2^shift * 5^power * 2^(power - shift): the 5^power multiplies
  // or divides the shifted digits, and a division's remainder only tells that there is more.
  const int low_limbs = placing_limbs(power);
  const int shift = low_limbs * limb_bits;
  WideInteger scaled;
  scaled.limbs[low_limbs] = static_cast<std::uint32_t>(digits);
  scaled.limbs[low_limbs + 1] = static_cast<std::uint32_t>(digits >> 32);
  scaled.size = low_limbs + 2;
  scaled.trim();
  const bool dividing = power < 0;
  const int largest_step = dividing ? largest_divisor_power : largest_multiplier_power;
  bool inexact = false;
  for (int fives = dividing ? -power : power; fives > 0; fives -= largest_step) {
    std::uint32_t factor = 1;
    for (int count = 0; count < fives && count < largest_step; ++count) factor *= 5;
    if (dividing) {
      inexact |= divide(scaled, factor);
    } else {
      multiply(scaled, factor);
    }
  }
  // The value is scaled * 2^exponent, a little more when inexact. Its lowest kept bit is that
  // of a 53-bit mantissa or, for a subnormal, 2^-1074; the bit below it rounds.
  const int exponent = power - shift;
  const int dropped = std::max(bit_length(scaled) - mantissa_bits, smallest_exponent - exponent);
  const std::uint64_t kept_and_rounding = bits_from(scaled, dropped - 1);
  std::uint64_t mantissa = kept_and_rounding >> 1;
  inexact |= any_bit_below(scaled, dropped - 1);
  if ((kept_and_rounding & 1) != 0 && (inexact || (mantissa & 1) != 0)) ++mantissa;
  // The exponent field counts from the subnormals' exponent, and the mantissa's leading bit
  // adds 1 to it: a carry out of the mantissa moves into the exponent, and a subnormal that
  // rounds up to 2^52 becomes the smallest normal.
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(dropped + exponent - smallest_exponent) << 52) + mantissa;
  if (bits >= infinity_bits) raise_failure(DosError::overflow, subject);
  return std::bit_cast<double>(bits);
}

bool skipped_inside_decimal(unsigned char byte) {
  return byte == 32 || byte == 9 || byte == 10 || byte == 13;
}

void check_type_character(const ScannedNumber& number, char type_character,
                          std::string_view subject) {
  const bool fits_16 = number.value >= -32768.0 && number.value <= 32767.0;
  const bool fits_32 = number.value >= -2147483648.0 && number.value <= 2147483647.0;
  switch (type_character) {
    case '%':
      if (!number.is_integer || !fits_16) raise_failure(DosError::type_mismatch, subject);
      break;
    case '&':
      if (!number.is_integer || !fits_32) raise_failure(DosError::type_mismatch, subject);
      break;
    case '@':
      if (number.decimals > 4) raise_failure(DosError::type_mismatch, subject);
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
double scan_radix_integer(std::string_view window, std::string_view subject) {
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
    if (magnitude > 0xFFFFFFFFu) raise_failure(DosError::overflow, subject);
  }
  ScannedNumber number;
  if (magnitude <= 0xFFFFu) {
    number.value = static_cast<double>(static_cast<std::int16_t>(magnitude));
  } else {
    number.value = static_cast<double>(static_cast<std::int32_t>(magnitude));
  }
  if (position < window.size()) check_type_character(number, window[position], subject);
  return number.value;
}

double scan_decimal(std::string_view window, std::string_view subject) {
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
    const double value = digits_times_power_of_ten(mantissa, power, subject);
    number.value = negative ? -value : value;
  }
  if (position < window.size()) check_type_character(number, window[position], subject);
  return number.value;
}

}  // namespace

double text_to_number(std::string_view text, std::string_view subject) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  const std::string_view window = text.substr(start, examined_bytes);
  if (!window.empty() && window[0] == '&') return scan_radix_integer(window, subject);
  return scan_decimal(window, subject);
}

}  // namespace quilmar
