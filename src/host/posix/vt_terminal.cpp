#include "host/posix/vt_terminal.h"

#include <algorithm>

#include "host/posix/emergency.h"
#include "host/posix/vt_sequences.h"
#include "host/posix/write_fully.h"
#include "services/dos/cp437.h"

namespace quilmar::posix {
namespace {

// DOS colour n is ANSI colour ansi_order[n]: blue and red swap, and so do cyan and brown.
constexpr int ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

VtTerminal::VtTerminal(int output_descriptor, bool utf8, bool colour)
    : output_descriptor_(output_descriptor), utf8_(utf8), colour_(colour) {
  emergency_watch_terminal(output_descriptor);
}

VtTerminal::~VtTerminal() {
  emergency_forget_terminal();
}

std::string VtTerminal::colour_sequence(unsigned char attribute) {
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

void VtTerminal::move_to(int row, int column) {
  if (row == terminal_row_ && column == terminal_column_) return;
  out_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  terminal_row_ = row;
  terminal_column_ = column;
}

void VtTerminal::present(const ScreenModel& screen) {
  if (!started_) {
    // Without auto-wrap the cell at row 25, column 80 can be drawn without a scroll.
    out_ += vt_drawing_modes;
    started_ = true;
  }
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& wanted = screen.cell(row, column);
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
  move_to(screen.cursor_row(), std::min(screen.cursor_column(), screen_columns));
  send();
}

void VtTerminal::finish(const ScreenModel& screen) {
  present(screen);
  out_ += vt_restore_modes;
  terminal_attribute_ = -1;
  started_ = false;
  send();
}

void VtTerminal::send() {
  // A terminal that has gone away gets nothing more to show.
  write_fully(output_descriptor_, out_);
  out_.clear();
}

void StreamOutput::present(const ScreenModel&) {
  write_fully(output_descriptor_, pending_);
  pending_.clear();
}

}  // namespace quilmar::posix
