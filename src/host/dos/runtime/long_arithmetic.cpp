// The 64-bit division helpers that gcc calls on a 32-bit target. libgcc has them only as
// 32-bit code, which a real-mode program cannot link, so here they are in C++, compiled as
// 16-bit code like the rest. Shifts, compares and subtractions only: nothing here may call
// itself through the compiler.
#include <cstdint>

namespace {

struct Quotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// Long division, one bit at a time. Division by zero gives all ones, as no caller divides by
// zero.
Quotient divide(std::uint64_t dividend, std::uint64_t divisor) {
  if (divisor == 0) return {~std::uint64_t{0}, dividend};
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  for (int bit = 63; bit >= 0; --bit) {
    remainder = (remainder << 1) | ((dividend >> bit) & 1);
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= std::uint64_t{1} << bit;
    }
  }
  return {quotient, remainder};
}

std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

extern "C" {

std::uint64_t __udivdi3(std::uint64_t dividend, std::uint64_t divisor) {
  return divide(dividend, divisor).quotient;
}

std::uint64_t __umoddi3(std::uint64_t dividend, std::uint64_t divisor) {
  return divide(dividend, divisor).remainder;
}

std::int64_t __divdi3(std::int64_t dividend, std::int64_t divisor) {
  const std::uint64_t quotient = divide(magnitude(dividend), magnitude(divisor)).quotient;
  return (dividend < 0) != (divisor < 0) ? -static_cast<std::int64_t>(quotient)
                                         : static_cast<std::int64_t>(quotient);
}

std::int64_t __moddi3(std::int64_t dividend, std::int64_t divisor) {
  const std::uint64_t remainder = divide(magnitude(dividend), magnitude(divisor)).remainder;
  return dividend < 0 ? -static_cast<std::int64_t>(remainder)
                      : static_cast<std::int64_t>(remainder);
}

std::int64_t __divmoddi4(std::int64_t dividend, std::int64_t divisor, std::int64_t* remainder) {
  const Quotient result = divide(magnitude(dividend), magnitude(divisor));
  *remainder = dividend < 0 ? -static_cast<std::int64_t>(result.remainder)
                            : static_cast<std::int64_t>(result.remainder);
  return (dividend < 0) != (divisor < 0) ? -static_cast<std::int64_t>(result.quotient)
                                         : static_cast<std::int64_t>(result.quotient);
}

std::uint64_t __udivmoddi4(std::uint64_t dividend, std::uint64_t divisor,
                           std::uint64_t* remainder) {
  const Quotient result = divide(dividend, divisor);
  if (remainder != nullptr) *remainder = result.remainder;
  return result.quotient;
}

}  // extern "C"
