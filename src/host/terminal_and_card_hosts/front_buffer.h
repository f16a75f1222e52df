#pragma once

#include <array>
#include <cstddef>

#include "services/dos/screen_model.h"

namespace quilmar {

// What a terminal shows, as far as the program drew it, so that a present sends only the cells
// the program wrote and the terminal does not show so.
class FrontBuffer {
 public:
  bool needs(int row, int column, const Cell& wanted) const {
    const std::size_t at = index(row, column);
    return wanted.written && !(known_[at] && shown_[at] == wanted);
  }
  void shown(int row, int column, const Cell& cell) {
    const std::size_t at = index(row, column);
    shown_[at] = cell;
    known_[at] = true;
  }
  // The terminal may show anything now (after a stop): every written cell is sent again.
  void forget() { known_.fill(false); }

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
  }

  std::array<Cell, screen_rows * screen_columns> shown_{};
  std::array<bool, screen_rows * screen_columns> known_{};
};

}  // namespace quilmar
