/*
 * Numbers are turned into text in two styles, padded and plain, and doubles are rounded to 16
 * bits. Both text functions take 32-bit values, so products such as 32767 * 60 = 1966020 come
 * through whole. Rounding raises error 6 when the result doesn't fit.
 */
#include "services/dos/number_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "services/dos/dos_error.h"
#include "support/run_error_code.h"

namespace quilmar {
namespace {

TEST(FormatNumber, SignDigitsAndOneTrailingBlank) {
  struct Case {
    std::int32_t n;
    const char* text;
  };
  // The first place holds a minus or a blank. The 32-bit minimum is included because its
  // magnitude, 2147483648, has no positive 32-bit counterpart, so simply negating it would
  // overflow.
  const Case cases[] = {
      {3600, " 3600 "},
      {-300, "-300 "},
      {0, " 0 "},
      {-1, "-1 "},
      {32767 * 60, " 1966020 "},
      {-32768 * 60, "-1966080 "},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648 "},
      {std::numeric_limits<std::int32_t>::max(), " 2147483647 "},
      {std::numeric_limits<std::int16_t>::min(), "-32768 "},
  };
  for (const Case& c : cases) EXPECT_EQ(format_number(c.n), c.text) << c.n;
}

TEST(PlainNumber, DigitsAndAMinusSignOnly) {
  struct Case {
    std::int32_t n;
    const char* text;
  };
  const Case cases[] = {
      {3600, "3600"},
      {-300, "-300"},
      {0, "0"},
      {32767 * 60, "1966020"},
      {-32768 * 60, "-1966080"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_number(c.n), c.text) << c.n;
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double x;
    int rounded;
  };
  // Ties go to the even side: 59.5 and 60.5 both give 60. The range applies after rounding, so
  // -32768.5 is accepted as -32768.
  const Case cases[] = {
      {2.5, 2},  {3.5, 4},           {-2.5, -2},       {59.5, 60}, {60.5, 60},
      {0.49, 0}, {-32768.5, -32768}, {32767.4, 32767}, {-0.5, 0},  {1.5, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(round_to_int16(c.x), c.rounded) << c.x;
}

TEST(RoundToInt16, OutsideSixteenBitsRaisesSix) {
  // 32767.5 fails because its even neighbour is 32768, and -32768.51 rounds to -32769. A value
  // like 1e300 has to be caught before conversion to an integer type, which would be undefined.
  for (double x : {32767.5, 32768.0, -32769.0, -32768.51, 1e300}) {
    EXPECT_EQ(testing::code_of([x] { round_to_int16(x); }), 6) << x;
  }
}

}  // namespace
}  // namespace quilmar
