/*
 * Checks byte-string operations (search, cutting, trimming, comparison, letter case, joining) by
 * their returned values, and by the code that code_of reports where a call must raise. Bad counts
 * and overlong results are both expected to raise 5. The tests share no state, so their order does
 * not matter.
 */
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
  // Positions count from 1, and 0 means not found. In "a\tb c" the tab is no match for a blank, so
  // the answer is 4.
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
  // A count beyond the length yields the whole text; only a negative one raises.
  EXPECT_EQ(text_left("abc", 10), "abc");
  EXPECT_EQ(text_right("abc", 2), "bc");
  EXPECT_EQ(text_right("abc", 9), "abc");
  EXPECT_EQ(text_trim_trailing("  a b  "), "  a b");
  EXPECT_EQ(text_trim_leading("  a b  "), "a b  ");
  EXPECT_EQ(text_trim_leading("   "), "");
  EXPECT_EQ(text_trim_trailing("\ta\t"), "\ta\t");  // only the blank is trimmed
}

TEST(TextOperations, EqualMeansTheSameBytes) {
  struct Case {
    // Views carry their own length: as a C string, "0\0" would end at its first byte and equal
    // "0".
    std::string_view a;
    std::string_view b;
    bool equal;
  };
  const Case cases[] = {
      {"0", " 0", false},
      {"0", "00", false},
      {std::string_view("0\0", 2), "0", false},  // a byte 0 is a byte like any other
      {"n", "N", false},
      {"\x94", "\x94", true},
      {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(text_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(TextOperations, LetterCaseIsThatOfATillZOnly) {
  struct Case {
    std::string_view text;
    std::string_view capitals;
    std::string_view small;
  };
  // The characters @ [ ` { sit directly outside A-Z and a-z in ASCII, so a range test that is off
  // by one would change them.
  const Case cases[] = {
      {"door.sys", "DOOR.SYS", "door.sys"},
      {"Dorinfo1.Def", "DORINFO1.DEF", "dorinfo1.def"},
      // Bytes beyond ASCII are code page 437 or UTF-8, and keep their case.
      {"J\x94rg \xc3\xa9", "J\x94RG \xc3\xa9", "j\x94rg \xc3\xa9"},
      {"@[`{", "@[`{", "@[`{"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_capitals(c.text), c.capitals) << c.text;
    EXPECT_EQ(text_small_letters(c.text), c.small) << c.text;
    EXPECT_TRUE(text_equal_ignoring_case(c.capitals, c.small)) << c.text;
  }
  EXPECT_FALSE(text_equal_ignoring_case("off", "of"));
  EXPECT_FALSE(text_equal_ignoring_case("\x81", "\x9a"));  // no case folding in code page 437
}

TEST(TextOperations, ArgumentsOutOfRangeRaiseFive) {
  EXPECT_EQ(code_of([] { text_left("abc", -1); }), 5);
  EXPECT_EQ(code_of([] { text_right("abc", -1); }), 5);
}

TEST(TextOperations, TextsStopAt32767Bytes) {
  // 32766 + 1 bytes just fits; 32767 + 1 is one too many.
  const Text almost(32766, 'x');
  EXPECT_EQ(text_concat(almost, "y").size(), 32767u);
  EXPECT_EQ(code_of([] { text_concat(Text(32767, 'x'), "y"); }), 5);
}

}  // namespace
}  // namespace quilmar
