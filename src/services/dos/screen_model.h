#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quilmar {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr int scrolling_rows = 24;  // row 25 never scrolls

// One character cell: a code-page-437 byte and a text-mode attribute (bits 0-3 foreground,
// 4-6 shown background, 7 blink).
struct Cell {
  unsigned char character = ' ';
  unsigned char attribute = 0x07;
  // False until the program first writes the cell: the screen as found at start is not ours.
  bool written = false;

  bool operator==(const Cell& other) const = default;
};

// The 80x25 text screen as pure state: cells, cursor, current colours, and the fit, wrap, line
// end and scroll rules. Arguments are assumed valid; the console procedures check them.
class ScreenModel {
 public:
  constexpr ScreenModel() = default;

  void clear();
  void set_colours(int foreground, int background);
  void locate(int row, int column);
  void print(std::string_view text);
  void line_end();

  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  int cursor_row() const { return cursor_row_; }
  // 81 while the cursor waits beyond the end of its row after column 80 was written.
  int cursor_column() const { return cursor_column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // The attribute byte of the current colours.
  unsigned char attribute() const { return attribute_; }

 private:
  static int index(int row, int column) { return (row - 1) * screen_columns + (column - 1); }
  void scroll_up();

  std::array<Cell, screen_rows * screen_columns> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  unsigned char attribute_ = 0x07;
};

}  // namespace quilmar
