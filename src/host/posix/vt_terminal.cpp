#include "host/posix/vt_terminal.h"

#include <algorithm>

#include "host/posix/emergency.h"
#include "host/posix/vt_sequences.h"
#include "host/posix/write_fully.h"
#include "host/terminal_and_card_hosts/cp437.h"

namespace quilmar::posix {
namespace {

// DOS colour n is ANSI colour ansi_order[n]: blue and red swap, and so do cyan and brown.
constexpr int ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

VtTerminal::VtTerminal(HostStreams* streams, int output_descriptor, int rows, int columns,
                       bool utf8, bool colour)
    : Terminal(true, colour, streams),
      output_descriptor_(output_descriptor),
      rows_(rows),
      columns_(columns),
      utf8_(utf8) {
  emergency_watch_terminal(output_descriptor, rows);
}

VtTerminal::~VtTerminal() {
  emergency_forget_terminal();
}

std::string VtTerminal::attribute_sequence(unsigned char attribute) const {
  const int foreground = attribute & 0x0F;
  if (!shows_colour()) {
    // No colour sequence at all: light grey on black is the terminal's own colours.
    return foreground >= 8 ? "\x1b[0;1m" : "\x1b[0m";
  }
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

// Whatever the terminal showed beyond the model's 80x25 goes, in its default colours.
void VtTerminal::blank_outside_the_model() {
  if (columns_ <= screen_columns && rows_ <= screen_rows) return;
  out_ += "\x1b[0m";
  terminal_attribute_ = -1;
  if (columns_ > screen_columns) {
    for (int row = 1; row <= std::min(rows_, screen_rows); ++row) {
      move_to(row, screen_columns + 1);
      out_ += "\x1b[K";
    }
  }
  if (rows_ > screen_rows) {
    move_to(screen_rows + 1, 1);
    out_ += "\x1b[J";
  }
}

void VtTerminal::present_again() {
  if (last_screen_ != nullptr) present(*last_screen_);
}

void VtTerminal::present(const ScreenModel& screen) {
  last_screen_ = &screen;
  if (emergency_take_continued()) {
    // Back from a stop: the terminal may show anything now.
    started_ = false;
    front_.forget();
    terminal_row_ = terminal_column_ = 0;
    terminal_attribute_ = -1;  // the way out reset the attributes
  }
  if (!started_) {
    out_ += vt_drawing_modes;
    blank_outside_the_model();
    started_ = true;
    emergency_watch_screen(&screen, -1, utf8_);
  }
  for (int row = 1; row <= std::min(rows_, screen_rows); ++row) {
    for (int column = 1; column <= std::min(columns_, screen_columns); ++column) {
      const Cell& wanted = screen.cell(row, column);
      if (!front_.needs(row, column, wanted)) continue;
      move_to(row, column);
      if (wanted.attribute != terminal_attribute_) {
        out_ += attribute_sequence(wanted.attribute);
        terminal_attribute_ = wanted.attribute;
      }
      // Blank cells are drawn as blanks in their colours: not every terminal erases in colour.
      append_cp437_glyph(out_, wanted.character, utf8_);
      front_.shown(row, column, wanted);
      terminal_column_ = column < columns_ ? column + 1 : 0;
      if (terminal_column_ == 0) terminal_row_ = 0;
    }
  }
  move_to(std::min(screen.cursor_row(), rows_),
          std::min({screen.cursor_column(), screen_columns, columns_}));
  send();
}

void VtTerminal::finish(const ScreenModel& screen) {
  present(screen);
  emergency_forget_screen();
  out_ += vt_restore_modes;
  terminal_attribute_ = -1;
  started_ = false;
  last_screen_ = nullptr;
  char prompt[vt_prompt_sequence_capacity];
  out_.append(prompt, vt_prompt_sequence(screen, rows_, prompt));
  terminal_row_ = terminal_column_ = 0;
  send();
}

void VtTerminal::send() {
  // A terminal that has gone away gets nothing more to show.
  write_fully(output_descriptor_, out_);
  out_.clear();
}

}  // namespace quilmar::posix
