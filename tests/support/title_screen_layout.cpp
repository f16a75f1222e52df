/*
 * Computes what one title screen cell should hold. Rows and columns count from 1; the regions are
 * tested in turn, the first match returns, and a cell in none of them is a blank.
 */
#include "support/title_screen_layout.h"

#include <string>

#include "screen/title_banner.h"

namespace quilmar::testing {

ExpectedCell expected_title_cell(int row, int column, bool colour) {
  const auto on = [colour](int foreground) {
    // With colour, foreground 11 gives 0x10 | 11 = 0x1B; without it the foreground is ignored.
    return static_cast<unsigned char>(colour ? 0x10 | foreground : 0x07);
  };
  // Blank cells keep the colours of the clear: light magenta on blue, showing blue.
  const unsigned char background = colour ? 0x1D : 0x07;
  const std::string title = "   Doors File Conversion Program for Brakenfold Doors Programs";
  const std::string caption = "Converting Dorinfo1.Def to Door.Sys";
  if (row >= 3 && row <= 9 && column >= 8 && column <= 72) {
    return {static_cast<unsigned char>(title_banner()[static_cast<std::size_t>(row - 3)]
                                                     [static_cast<std::size_t>(column - 8)]),
            on(13)};
  }
  // Column 1 maps to index 0, so column must be at least 1.
  if (row == 10 && column <= static_cast<int>(title.size())) {
    return {static_cast<unsigned char>(title[static_cast<std::size_t>(column - 1)]), on(11)};
  }
  if (row == 16 || row == 22) {
    if (column == 9) return {static_cast<unsigned char>(row == 16 ? 213 : 212), on(10)};
    if (column == 70) return {static_cast<unsigned char>(row == 16 ? 184 : 190), on(10)};
    if (column > 9 && column < 70) return {205, on(10)};
  }
  if (row >= 17 && row <= 21 && (column == 9 || column == 70)) return {179, on(10)};
  // Columns 22 to 56 are 35 cells, the caption's exact length, so the last index is 34.
  if (row == 19 && column >= 22 && column <= 56) {
    return {static_cast<unsigned char>(caption[static_cast<std::size_t>(column - 22)]), on(14)};
  }
  return {' ', background};
}

}  // namespace quilmar::testing
