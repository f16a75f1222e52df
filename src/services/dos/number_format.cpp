/*
 * Formats integers as text and rounds doubles to 16-bit integers, raising overflow when out of
 * range.
 */
#include "services/dos/number_format.h"

#include <cmath>
#include <string>

#include "services/dos/dos_error.h"

namespace quilmar {

Text format_number(std::int32_t n) {
  // Widened first, because negating -2147483648 would overflow 32 bits.
  const std::int64_t wide = n;
  const std::int64_t magnitude = wide < 0 ? -wide : wide;
  Text formatted(1, n < 0 ? '-' : ' ');
  formatted.append(std::to_string(magnitude)).push_back(' ');
  return formatted;
}

Text plain_number(std::int32_t n) {
  return std::to_string(n);
}

std::int16_t round_to_int16(double x, std::string_view subject) {
  // NaN needs its own test, as both range comparisons below are false for it.
  if (std::isnan(x)) raise_failure(DosError::overflow, subject);
  // The default rounding mode rounds halfway values to the even neighbour.
  const double rounded = std::nearbyint(x);
  // Tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and raises.
  if (rounded < -32768.0 || rounded > 32767.0) raise_failure(DosError::overflow, subject);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace quilmar
