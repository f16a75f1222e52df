#include "services/terminal_renderer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "services/cp437.h"

namespace quilmar {
namespace {

// DOS colour n is ANSI colour ansi_order[n]: blue and red swap, and so do cyan and brown.
constexpr int ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalRenderer::TerminalRenderer(int output_descriptor, bool utf8)
    : output_descriptor_(output_descriptor), utf8_(utf8) {}

std::string TerminalRenderer::colour_sequence(unsigned char attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  // 90-97 rather than bold: bold is not bright on every terminal.
  const int foreground_code =
      foreground < 8 ? 30 + ansi_order[foreground] : 90 + ansi_order[foreground - 8];
  std::string sequence = "\x1b[0;" + std::to_string(foreground_code) + ";" +
                         std::to_string(40 + ansi_order[background]);
  if ((attribute & 0x80) != 0) sequence += ";5";
  return sequence + "m";
}

void TerminalRenderer::move_to(int row, int column) {
  if (row == terminal_row_ && column == terminal_column_) return;
  out_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  terminal_row_ = row;
  terminal_column_ = column;
}

void TerminalRenderer::present(const ScreenModel& model) {
  if (!started_) {
    // Without auto-wrap the cell at row 25, column 80 can be drawn without a scroll.
    out_ += "\x1b[?7l";
    started_ = true;
  }
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& wanted = model.cell(row, column);
      const int index = (row - 1) * screen_columns + (column - 1);
      if (!wanted.written || (front_known_[index] && front_[index] == wanted)) continue;
      move_to(row, column);
      if (wanted.attribute != terminal_attribute_) {
        out_ += colour_sequence(wanted.attribute);
        terminal_attribute_ = wanted.attribute;
      }
      // Blank cells are drawn as blanks in their colours: not every terminal erases in colour.
      append_cp437_glyph(out_, wanted.character, utf8_);
      front_[index] = wanted;
      front_known_[index] = true;
      terminal_column_ = column < screen_columns ? column + 1 : 0;
      if (terminal_column_ == 0) terminal_row_ = 0;
    }
  }
  move_to(model.cursor_row(), std::min(model.cursor_column(), screen_columns));
  send();
}

void TerminalRenderer::finish(const ScreenModel& model) {
  present(model);
  out_ += restore_sequence;
  terminal_attribute_ = -1;
  started_ = false;
  send();
}

void TerminalRenderer::send() {
  std::string_view pending = out_;
  while (!pending.empty()) {
    const ssize_t count = ::write(output_descriptor_, pending.data(), pending.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // a terminal that has gone away: nothing more to show
    pending.remove_prefix(static_cast<std::size_t>(count));
  }
  out_.clear();
}

}  // namespace quilmar
