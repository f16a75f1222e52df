/*
 * Keeps an 80x25 text screen in memory: print fills cells with the current attribute, line_end
 * moves down, and scroll_up shifts rows 1 to 24 when the cursor can go no lower. The wrap is
 * delayed: filling column 80 leaves the cursor at column 81, and the next non-empty print ends the
 * line first.
 */
#include "services/dos/screen_model.h"

namespace quilmar {

void ScreenModel::clear() {
  cells_.fill(Cell{' ', attribute_, true});
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void ScreenModel::set_colours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
  const int blink = foreground >= 16 ? 0x80 : 0;
  // Foreground 20 on background 1 gives 0x80 | 0x10 | 0x04 = 0x94; backgrounds 8 to 15 show as 0
  // to 7.
  attribute_ = static_cast<unsigned char>(blink | ((background % 8) << 4) | (foreground % 16));
}

void ScreenModel::locate(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenModel::print(std::string_view text) {
  const int columns_left = screen_columns - cursor_column_ + 1;
  // Text too long for the rest of the row starts on a fresh one: ten characters at column 75 have
  // only six columns left.
  if (static_cast<int>(text.size()) > columns_left && cursor_column_ != 1) line_end();
  while (!text.empty()) {
    if (cursor_column_ > screen_columns) line_end();
    // The rest of the text, or as much of it as the row holds.
    const auto room = static_cast<std::size_t>(screen_columns - cursor_column_ + 1);
    const std::size_t count = text.size() < room ? text.size() : room;
    Cell* cell = &cells_[index(cursor_row_, cursor_column_)];
    for (std::size_t offset = 0; offset < count; ++offset) {
      cell[offset] = Cell{static_cast<unsigned char>(text[offset]), attribute_, true};
    }
    cursor_column_ += static_cast<int>(count);
    text.remove_prefix(count);
  }
}

void ScreenModel::line_end() {
  // A line end on row 25 also comes here: the rows above scroll and the cursor goes to row 24.
  if (cursor_row_ >= scrolling_rows) {
    scroll_up();
    cursor_row_ = scrolling_rows;
  } else {
    ++cursor_row_;
  }
  cursor_column_ = 1;
}

void ScreenModel::scroll_up() {
  // Runs from the top down, so that each row is copied up before it is overwritten.
  for (int row = 1; row < scrolling_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      cells_[index(row, column)] = cells_[index(row + 1, column)];
    }
  }
  const Cell blank{' ', attribute_, true};
  for (int column = 1; column <= screen_columns; ++column) {
    cells_[index(scrolling_rows, column)] = blank;
  }
}

}  // namespace quilmar
