#include "services/dos/screen_model.h"

namespace quilmar {

ScreenModel::ScreenModel() = default;

unsigned char ScreenModel::attribute() const {
  const int blink = foreground_ >= 16 ? 0x80 : 0;
  return static_cast<unsigned char>(blink | ((background_ % 8) << 4) | (foreground_ % 16));
}

void ScreenModel::clear() {
  const Cell blank{' ', attribute(), true};
  cells_.fill(blank);
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void ScreenModel::set_colours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void ScreenModel::locate(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenModel::print(std::string_view text) {
  const int columns_left = screen_columns - cursor_column_ + 1;
  if (static_cast<int>(text.size()) > columns_left && cursor_column_ != 1) line_end();
  for (char character : text) put_character(static_cast<unsigned char>(character));
}

void ScreenModel::line_end() {
  if (cursor_row_ >= scrolling_rows) {
    scroll_up();
    cursor_row_ = scrolling_rows;
  } else {
    ++cursor_row_;
  }
  cursor_column_ = 1;
}

void ScreenModel::put_character(unsigned char character) {
  if (cursor_column_ > screen_columns) line_end();
  cells_[index(cursor_row_, cursor_column_)] = Cell{character, attribute(), true};
  ++cursor_column_;
}

void ScreenModel::scroll_up() {
  for (int row = 1; row < scrolling_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      cells_[index(row, column)] = cells_[index(row + 1, column)];
    }
  }
  const Cell blank{' ', attribute(), true};
  for (int column = 1; column <= screen_columns; ++column) {
    cells_[index(scrolling_rows, column)] = blank;
  }
}

}  // namespace quilmar
