#include "host/terminal_and_card_hosts/screen_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quilmar {
namespace {

// The log of a screen, written into a buffer of exactly the promised capacity, so that a
// write beyond it is caught by the address sanitizer.
std::string log_of(const ScreenModel& screen, bool utf8, std::string_view line_end) {
  const auto buffer = std::make_unique<char[]>(screen_text_capacity);
  return std::string(buffer.get(), screen_as_text(screen, utf8, line_end, buffer.get()));
}

TEST(ScreenText, RowsWithoutTrailingBlanksDownToTheLowestWritten) {
  ScreenModel screen;
  screen.clear();
  screen.locate(1, 3);
  screen.print("A\xB0 B");  // a shade between letters, then a blank inside the row
  screen.locate(3, 80);
  screen.print("\xDB");
  struct Case {
    const char* what;
    bool utf8;
    std::string_view line_end;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF-8, LF", true, "\n", "  A\u2591 B\n\n" + std::string(79, ' ') + "\u2588\n"},
      {"ASCII stand-ins, CR LF", false, "\r\n", "  A# B\r\n\r\n" + std::string(79, ' ') + "#\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(log_of(screen, c.utf8, c.line_end), c.expected) << c.what;
}

TEST(ScreenText, BlankScreenIsNoText) {
  ScreenModel screen;
  screen.clear();
  EXPECT_EQ(log_of(screen, true, "\r\n"), "");
}

TEST(ScreenText, FullScreenOfThreeByteGlyphsFillsTheCapacity) {
  ScreenModel screen;
  screen.clear();
  for (int row = 1; row <= screen_rows; ++row) {
    screen.locate(row, 1);
    // Row 25 is written whole without scrolling: the cursor waits after column 80.
    screen.print(std::string(screen_columns, '\xDB'));
  }
  const std::string text = log_of(screen, true, "\r\n");
  ASSERT_EQ(text.size(), screen_text_capacity);
  std::string row;
  for (int column = 1; column <= screen_columns; ++column) row += "\u2588";
  EXPECT_EQ(text.substr(0, row.size() + 2), row + "\r\n");
  EXPECT_EQ(text.substr(text.size() - row.size() - 2), row + "\r\n");
}

}  // namespace
}  // namespace quilmar
