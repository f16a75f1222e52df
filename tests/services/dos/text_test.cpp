#include "services/dos/text.h"

#include <gtest/gtest.h>

#include "services/dos/dos_error.h"
#include "support/run_error_code.h"

namespace quilmar {
namespace {

using testing::code_of;

TEST(TextOperations, PositionOfSubstring) {
  struct Case {
    const char* text;
    const char* pattern;
    int position;
  };
  const Case cases[] = {
      {"2400 BAUD,N,8,1", " ", 5}, {"abc", "", 1},     {"", "", 0},        {"", "a", 0},
      {"abcabc", "ca", 3},         {"abc", "abcd", 0}, {"a\tb c", " ", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_position(c.text, c.pattern), c.position) << c.text << " / " << c.pattern;
  }
}

TEST(TextOperations, PartsAndTrims) {
  EXPECT_EQ(text_left("2400 BAUD", 4), "2400");
  EXPECT_EQ(text_left("abc", 0), "");
  EXPECT_EQ(text_left("abc", 10), "abc");
  EXPECT_EQ(text_right("abc", 2), "bc");
  EXPECT_EQ(text_right("abc", 9), "abc");
  EXPECT_EQ(text_middle("2400 BAUD,N,8,1", 11, 1), "N");
  EXPECT_EQ(text_middle("2400 BAUD", 11, 1), "");
  EXPECT_EQ(text_middle("abc", 2, 10), "bc");
  EXPECT_EQ(text_trim_trailing("  a b  "), "  a b");
  EXPECT_EQ(text_trim_leading("  a b  "), "a b  ");
  EXPECT_EQ(text_trim_leading("   "), "");
  EXPECT_EQ(text_trim_trailing("\ta\t"), "\ta\t");  // only the blank is trimmed
  EXPECT_TRUE(text_equal("0", "0"));
  EXPECT_FALSE(text_equal("0", " 0"));
}

TEST(TextOperations, ArgumentsOutOfRangeRaiseFive) {
  EXPECT_EQ(code_of([] { text_left("abc", -1); }), 5);
  EXPECT_EQ(code_of([] { text_right("abc", -1); }), 5);
  EXPECT_EQ(code_of([] { text_middle("abc", 0, 1); }), 5);
  EXPECT_EQ(code_of([] { text_middle("abc", 1, -1); }), 5);
}

TEST(TextOperations, TextsStopAt32767Bytes) {
  const Text almost(32766, 'x');
  EXPECT_EQ(text_concat(almost, "y").size(), 32767u);
  EXPECT_EQ(code_of([] { text_concat(Text(32767, 'x'), "y"); }), 5);
}

}  // namespace
}  // namespace quilmar
