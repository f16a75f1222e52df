/*
 * The screen model is a grid of 25 rows by 80 columns, addressed from 1, with a cursor and current
 * colours but no real display. The tests place the cursor, print and end lines, then read back
 * cells and cursor. They fix the less obvious rules: when text wraps or moves down whole, when
 * rows scroll, and how colours pack into an attribute byte.
 */
#include "services/dos/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmar {
namespace {

// Both column bounds are inclusive, so 1 to 7 yields seven characters.
std::string row_text(const ScreenModel& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(screen.cell(row, column).character));
  }
  return text;
}

TEST(ScreenModel, CursorAfterPrinting) {
  struct Case {
    const char* what;
    int row, column;
    std::size_t length;
    bool line_end;
    int first_row, first_column;  // where the text starts
    int cursor_row, cursor_column;
  };
  // Text that doesn't fit in the rest of the row moves down whole: 77 characters from column 5
  // would end at 81, so they start at (11, 1). From column 1 there is nothing to gain, so 81
  // characters fill row 7 and put one in row 8. Column 81 means the row is full and the wrap is
  // still pending; a line end uses it up instead of adding a second row. A line end on row 24 or
  // 25 scrolls and leaves the cursor on row 24.
  const Case cases[] = {
      {"65 characters at (3, 8) with a line end", 3, 8, 65, true, 3, 8, 4, 1},
      {"77 characters fit at (10, 1)", 10, 1, 77, false, 10, 1, 10, 78},
      {"77 characters at (10, 5) move to the next row", 10, 5, 77, false, 11, 1, 11, 78},
      {"one character with a line end at (21, 70)", 21, 70, 1, true, 21, 70, 22, 1},
      {"filling column 80 leaves the cursor waiting", 5, 71, 10, false, 5, 71, 5, 81},
      {"a line end after column 80 adds one row only", 5, 71, 10, true, 5, 71, 6, 1},
      {"81 characters from column 1 wrap", 7, 1, 81, false, 7, 1, 8, 2},
      {"a line end on row 24 scrolls", 24, 1, 3, true, 23, 1, 24, 1},
      {"a line end on row 25 scrolls rows 1 to 24", 25, 1, 3, true, 25, 1, 24, 1},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.clear();
    screen.locate(c.row, c.column);
    screen.print(std::string(c.length, 'x'));
    if (c.line_end) screen.line_end();
    EXPECT_EQ(screen.cell(c.first_row, c.first_column).character, 'x') << c.what;
    EXPECT_EQ(screen.cursor_row(), c.cursor_row) << c.what;
    EXPECT_EQ(screen.cursor_column(), c.cursor_column) << c.what;
  }
}

TEST(ScreenModel, PrintingLeavesTheRestOfTheRow) {
  ScreenModel screen;
  screen.clear();
  screen.locate(3, 1);
  screen.print(std::string(80, '.'));
  screen.locate(3, 8);
  screen.print(std::string(65, 'x'));
  // The 65 characters fill columns 8 to 72, and ending the line must not erase the dots after
  // them.
  screen.line_end();
  EXPECT_EQ(row_text(screen, 3, 1, 7), ".......");
  EXPECT_EQ(row_text(screen, 3, 73, 80), "........");
}

TEST(ScreenModel, ScrollingMovesRowsOneToTwentyFourAndKeepsRowTwentyFive) {
  ScreenModel screen;
  screen.clear();
  for (int row = 1; row <= 25; ++row) {
    screen.locate(row, 1);
    // Each row gets its own letter, A in row 1 to Y in row 25, so a moved row can be recognised.
    screen.print(std::string(1, static_cast<char>('A' + row - 1)));
  }
  // Changed after the rows are filled, so that the new row's attribute can be told from the old
  // 0x07, which row 25 keeps.
  screen.set_colours(14, 1);
  screen.locate(24, 5);
  screen.line_end();
  EXPECT_EQ(screen.cell(1, 1).character, 'B');
  EXPECT_EQ(screen.cell(23, 1).character, 'X');
  EXPECT_EQ(screen.cell(24, 1).character, ' ');
  EXPECT_EQ(screen.cell(24, 1).attribute, 0x1E);  // the new row in the current colours
  EXPECT_EQ(screen.cell(25, 1).character, 'Y');
  EXPECT_EQ(screen.cell(25, 1).attribute, 0x07);
}

TEST(ScreenModel, ColoursAndAttributes) {
  struct Case {
    int foreground, background;
    unsigned char attribute;
  };
  // The low four bits are the foreground, the next three the background, and a foreground of 16 or
  // more sets the top bit: 30 on 1 is 0x80 + 0x10 + 14 = 0x9E. Background 15 keeps its low three
  // bits, 7, hence 0x70.
  const Case cases[] = {
      {7, 0, 0x07},  {13, 1, 0x1D}, {14, 1, 0x1E}, {30, 1, 0x9E},  // blinking yellow
      {15, 9, 0x1F},                                               // background 9 shows as 1
      {0, 15, 0x70},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.set_colours(c.foreground, c.background);
    // The colours have to be set before the clear, which stamps them on the cells that are read
    // next.
    screen.clear();
    EXPECT_EQ(screen.cell(25, 80).attribute, c.attribute) << c.foreground << "/" << c.background;
  }
}

TEST(ScreenModel, CellsAreUnwrittenUntilTheProgramTouchesThem) {
  ScreenModel screen;
  // The flag separates a cell nobody has touched from one holding a printed blank. Printing marks
  // just the cells it fills, while a clear also marks cells that were not printed on, such as the
  // last one.
  EXPECT_FALSE(screen.cell(1, 1).written);
  screen.locate(2, 2);
  screen.print("a");
  EXPECT_TRUE(screen.cell(2, 2).written);
  EXPECT_FALSE(screen.cell(2, 3).written);
  screen.clear();
  EXPECT_TRUE(screen.cell(25, 80).written);
}

}  // namespace
}  // namespace quilmar
