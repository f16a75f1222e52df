#pragma once

#include <array>
#include <string>

#include "services/screen_model.h"

namespace quilmar {

// Draws a ScreenModel on a VT terminal: absolute cursor moves, SGR colours, CP437 glyphs.
// It remembers what the terminal shows (the front buffer) and sends only the cells that
// differ; output collects in one buffer and goes out in one write per present.
class TerminalRenderer {
 public:
  TerminalRenderer(int output_descriptor, bool utf8);

  // Sends what changed since the last present, then puts the cursor where the model has it.
  void present(const ScreenModel& model);
  // Present, then attributes reset and auto-wrap back on; the cursor stays where it is.
  void finish(const ScreenModel& model);

  // What undoes the renderer's terminal modes, for a signal handler to write as it is.
  static constexpr const char* restore_sequence = "\x1b[0m\x1b[?7h";

 private:
  // The SGR sequence for an attribute byte (DOS colour order mapped to ANSI order).
  static std::string colour_sequence(unsigned char attribute);

  void move_to(int row, int column);
  void send();

  int output_descriptor_;
  bool utf8_;
  bool started_ = false;
  std::array<Cell, screen_rows * screen_columns> front_{};
  std::array<bool, screen_rows * screen_columns> front_known_{};
  int terminal_row_ = 0;  // 0: unknown
  int terminal_column_ = 0;
  int terminal_attribute_ = -1;
  std::string out_;
};

}  // namespace quilmar
