#include "services/dos/text_to_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/dos/dos_error.h"
#include "support/run_error_code.h"

namespace quilmar {
namespace {

struct Case {
  std::string text;
  double value;
  int error;  // 0: the value is expected
};

// Either the value, to the bit, or the code it raises, so one table holds both.
void check(const Case& c) {
  double value = 0;
  EXPECT_EQ(testing::code_of([&] { value = text_to_number(c.text); }), c.error)
      << "'" << c.text << "' gave " << std::hexfloat << value;
  if (c.error == 0) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value))
        << "'" << c.text << "' gave " << std::hexfloat << value << ", not " << c.value;
  }
}

TEST(TextToNumber, DecimalNumbers) {
  const Case cases[] = {
      {"60", 60, 0},
      {"  60", 60, 0},
      {"6 0", 60, 0},
      {"60 MIN", 60, 0},
      {"", 0, 0},
      {"   ", 0, 0},
      {"-", 0, 0},
      {"abc", 0, 0},
      {"1E2", 100, 0},
      {"1 2 3", 123, 0},
      {"- 5", -5, 0},
      {"12+3", 12, 0},
      {"45abc", 45, 0},
      {"1,000", 1, 0},
      {"2.5", 2.5, 0},
      {"-2.5", -2.5, 0},
      {".5", 0.5, 0},
      {"1.2.3", 1.2, 0},
      {"1E", 1, 0},
      {"1E+", 1, 0},
      {"1e-2", 0.01, 0},
      {"2D3", 2000, 0},
      {"1E 2", 100, 0},
      {"\t\n7", 7, 0},
      {"\r7", 7, 0},  // a carriage return is skipped inside the number, not before it
      {"+8", 8, 0},
      {"0.1", 0.1, 0},
      {"1E400", 0, 6},
      {"-1E400", 0, 6},
      {"1E-400", 0, 0},
      {"0E999999", 0, 0},
      {"1234567890123456789", 1234567890123456789.0, 0},
      {"0.000000000000000000001", 1e-21, 0},
      {"32767", 32767, 0},
  };
  for (const Case& c : cases) check(c);
}

// The exact value of the digits kept, rounded once to the nearest double, ties to even. The
// expected doubles are written out in hexadecimal, as their bits.
TEST(TextToNumber, HalfwayCasesRoundToEven) {
  const Case cases[] = {
      // 2^53 and its neighbours: above it the doubles are 2 apart.
      {"9007199254740991", 0x1.fffffffffffffp+52, 0},
      {"9007199254740992", 0x1p+53, 0},
      {"9007199254740993", 0x1p+53, 0},  // halfway: to the even 2^53
      {"9007199254740994", 0x1.0000000000001p+53, 0},
      {"9007199254740995", 0x1.0000000000002p+53, 0},      // halfway: to the even 2^53 + 4
      {"9007199254740993.001", 0x1.0000000000001p+53, 0},  // just above halfway
      {"1152921504606847104", 0x1p+60, 0},                 // 2^60 + 128, 19 digits
      {"1152921504606847360", 0x1.0000000000002p+60, 0},   // 2^60 + 384
      {"4503599627370496.5", 0x1p+52, 0},
      {"4503599627370497.5", 0x1.0000000000002p+52, 0},
      {"2251799813685248.25", 0x1p+51, 0},
      {"2251799813685248.75", 0x1.0000000000002p+51, 0},
      // Either side of 1 + 2^-53 and of the point halfway above 0.1: 19 digits decide.
      {"1.000000000000000111", 0x1p+0, 0},
      {"1.000000000000000112", 0x1.0000000000001p+0, 0},
      {"0.1000000000000000124", 0x1.999999999999ap-4, 0},
      {"0.1000000000000000125", 0x1.999999999999bp-4, 0},
      {"0.0000000001000000000000000124", 0x1.b7cdfd9d7bdbcp-34, 0},
      // One multiplication or division in the x87's 64-bit precision rounds these twice.
      {"7320111303553507E5", 0x1.3d758fa59376bp+69, 0},
      {"4122687267533113E6", 0x1.befb8ee5c6b21p+71, 0},
      {"1578562420993925E9", 0x1.4e460a51e7d25p+80, 0},
      {"1040526236360158E-10", 0x1.96749fa69c247p+16, 0},
      {"104052.6236360158", 0x1.96749fa69c247p+16, 0},
      {"4641464025160232E-22", 0x1.f25f9775aa83dp-22, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST(TextToNumber, TheLargestDoubleAndOverflow) {
  const Case cases[] = {
      {"1.7976931348623157E308", 0x1.fffffffffffffp+1023, 0},
      {"17976931348623157E292", 0x1.fffffffffffffp+1023, 0},
      {"1.7976931348623157D308", 0x1.fffffffffffffp+1023, 0},
      // 2^1024 - 2^970, halfway to the next power of two, is 1.7976931348623158079...E308.
      {"1.797693134862315807E308", 0x1.fffffffffffffp+1023, 0},
      {"1.797693134862315808E308", 0, 6},
      {"-1.797693134862315808E308", 0, 6},
      {"9999999999999999999E289", 0x1.1ccf385ebc8ap+1023, 0},
      {"1E308", 0x1.1ccf385ebc8ap+1023, 0},
      {"1E309", 0, 6},
      {"0.1E310", 0, 6},
  };
  for (const Case& c : cases) check(c);
}

TEST(TextToNumber, SubnormalsAndUnderflow) {
  const Case cases[] = {
      {"2.2250738585072014E-308", 0x1p-1022, 0},  // the smallest normal
      // Either side of halfway between the largest subnormal and the smallest normal.
      {"2.225073858507201136E-308", 0x0.fffffffffffffp-1022, 0},
      {"2.225073858507201137E-308", 0x1p-1022, 0},
      {"4.9E-324", 0x1p-1074, 0},  // the smallest subnormal
      {"4.9D-324", 0x1p-1074, 0},
      {"-4.9E-324", -0x1p-1074, 0},
      // 2^-1075, half the smallest, is 2.4703282292062327208...E-324 and rounds to 0.
      {"2.4703282292062328E-324", 0x1p-1074, 0},
      {"2.470328229206232721E-324", 0x1p-1074, 0},
      {"2.470328229206232720E-324", 0, 0},
      // Either side of 3 * 2^-1075, halfway between 2^-1074 and 2^-1073.
      {"7.410984687618698162E-324", 0x1p-1074, 0},
      {"7.410984687618698163E-324", 0x1p-1073, 0},
      {"9999999999999999999E-342", 0x1p-1073, 0},
      {"9999999999999999999E-343", 0, 0},
      {"1E-342", 0, 0},
  };
  for (const Case& c : cases) check(c);
}

// The first 19 significant digits are kept and the rest dropped before the rounding, as if
// they were zeros.
TEST(TextToNumber, DigitsAfterTheNineteenthAreDropped) {
  const Case cases[] = {
      {"12345678901234567890", 0x1.56a95319d63e1p+63, 0},
      {"12345678901234567899", 0x1.56a95319d63e1p+63, 0},
      {"0.12345678901234567899", 0x1.f9add3746f65fp-4, 0},
      {"9007199254740993.0001", 0x1p+53, 0},  // halfway again once the 1 is dropped
      {"1.7976931348623158079999E308", 0x1.fffffffffffffp+1023, 0},  // no overflow
      {"2.4703282292062327208E-324", 0, 0},
  };
  for (const Case& c : cases) check(c);
}

// Against the C library's conversion, all around the limits of exact doubles (2^53, 10^22)
// where a conversion in floating-point arithmetic would change its method.
TEST(TextToNumber, AgreesWithTheCLibraryAroundTheExactLimits) {
  const char* const digits[] = {"1",
                                "3",
                                "7",
                                "123456789",
                                "9007199254740991",
                                "9007199254740992",
                                "9007199254740993",
                                "12345678901234567"};
  for (const char* mantissa : digits) {
    for (int power = -24; power <= 24; ++power) {
      const std::string text = std::string(mantissa) + "E" + std::to_string(power);
      EXPECT_EQ(text_to_number(text), std::strtod(text.c_str(), nullptr)) << text;
    }
  }
}

TEST(TextToNumber, RadixIntegers) {
  const Case cases[] = {
      {"&H10", 16, 0},       {"&h10", 16, 0},       {"&HFFFF", -1, 0},     {"&H8000", -32768, 0},
      {"&H10000", 65536, 0}, {"&HFFFFFFFF", -1, 0}, {"&H100000000", 0, 6}, {"&O17", 15, 0},
      {"&17", 15, 0},        {"&18", 1, 0},         {"&", 0, 0},           {"&H", 0, 0},
      {"  &H1F", 31, 0},     {"&H 1F", 0, 0},       {"&HFFFF%", -1, 0},    {"&H10000%", 0, 13},
  };
  for (const Case& c : cases) check(c);
}

TEST(TextToNumber, TypeCharacters) {
  const Case cases[] = {
      {"60%", 60, 0},  {"1.5%", 0, 13},        {"32768%", 0, 13},   {"-32768%", -32768, 0},
      {"60#", 60, 0},  {"60!", 60, 0},         {"60&", 60, 0},      {"2147483648&", 0, 13},
      {"1.5&", 0, 13}, {"1.2345@", 1.2345, 0}, {"1.23456@", 0, 13}, {"1.50000@", 1.5, 0},
      {"60$", 60, 0},  {"1E2%", 100, 0},       {"60 %", 60, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST(TextToNumber, OnlyTheFirst255BytesAreExamined) {
  check({std::string(254, '0') + "5", 5, 0});
  check({std::string(255, '0') + "5", 0, 0});
  check({"1" + std::string(254, '0'), 1e254, 0});
  check({"1" + std::string(255, '0'), 1e254, 0});
  check({std::string(300, ' ') + "5", 5, 0});  // leading blanks do not use up the window
  check({"5" + std::string(260, ' ') + "5", 5, 0});
}

}  // namespace
}  // namespace quilmar
