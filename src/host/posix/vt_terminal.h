#pragma once

#include <string>

#include "host/terminal.h"
#include "host/terminal_and_card_hosts/front_buffer.h"

namespace quilmar::posix {

// Draws the screen model on a VT terminal: absolute cursor moves, SGR colours (or, on a
// monochrome display, none: the terminal's own colours and bold for intensity), CP437 glyphs.
// The model sits at the top left; a larger terminal has the rest blanked at the first present,
// a smaller one shows what fits. It remembers what the terminal shows (the front buffer) and
// sends only the cells that differ, in one write per present.
class VtTerminal : public Terminal {
 public:
  // `rows` and `columns`: the terminal's size; the report goes to `streams`.
  VtTerminal(HostStreams* streams, int output_descriptor, int rows, int columns, bool utf8,
             bool colour);
  ~VtTerminal() override;

  // Sends what changed since the last present (all of it after a stop), then puts the cursor
  // where the model has it.
  void present(const ScreenModel& screen) override;
  // Present, then attributes reset, auto-wrap back on, and the cursor at the start of the row
  // below the frame, where the shell's prompt belongs.
  void finish(const ScreenModel& screen) override;
  // Presents the screen last presented again: after a stop, all of it.
  void present_again();

 private:
  std::string attribute_sequence(unsigned char attribute) const;
  void move_to(int row, int column);
  void blank_outside_the_model();
  void send();

  int output_descriptor_;
  int rows_;
  int columns_;
  bool utf8_;
  bool started_ = false;
  FrontBuffer front_;
  int terminal_row_ = 0;  // 0: unknown
  int terminal_column_ = 0;
  int terminal_attribute_ = -1;
  const ScreenModel* last_screen_ = nullptr;
  std::string out_;
};

}  // namespace quilmar::posix
