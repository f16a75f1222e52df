#include "services/dos/text_to_number.h"

#include <gtest/gtest.h>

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

// Either the value or the code it raises, so one table holds both.
void check(const Case& c) {
  double value = 0;
  EXPECT_EQ(testing::code_of([&] { value = text_to_number(c.text); }), c.error)
      << "'" << c.text << "' gave " << value;
  if (c.error == 0) {
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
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

// Digits and a power of ten are rounded once to the nearest double, whether the product is
// formed directly (digits up to 2^53, powers up to 10^22) or by the C library: both ways agree
// with the library on either side of those limits.
TEST(TextToNumber, RoundedOnceOnBothSidesOfTheExactLimits) {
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
