#pragma once

#include <array>
#include <string>

#include "host/terminal.h"

namespace quilmar::posix {

// Draws the screen model on a VT terminal: absolute cursor moves, SGR colours, CP437 glyphs.
// It remembers what the terminal shows (the front buffer) and sends only the cells that
// differ; output collects in one buffer and goes out in one write per present.
class VtTerminal : public Terminal {
 public:
  VtTerminal(int output_descriptor, bool utf8, bool colour);
  ~VtTerminal() override;

  bool is_terminal() const override { return true; }
  bool shows_colour() const override { return colour_; }
  void printed(std::string_view) override {}
  // Sends what changed since the last present, then puts the cursor where the model has it.
  void present(const ScreenModel& screen) override;
  // Present, then attributes reset and auto-wrap back on; the cursor stays where it is.
  void finish(const ScreenModel& screen) override;

 private:
  // The SGR sequence for an attribute byte (DOS colour order mapped to ANSI order).
  static std::string colour_sequence(unsigned char attribute);

  void move_to(int row, int column);
  void send();

  int output_descriptor_;
  bool utf8_;
  bool colour_;
  bool started_ = false;
  std::array<Cell, screen_rows * screen_columns> front_{};
  std::array<bool, screen_rows * screen_columns> front_known_{};
  int terminal_row_ = 0;  // 0: unknown
  int terminal_column_ = 0;
  int terminal_attribute_ = -1;
  std::string out_;
};

// Redirected standard output: the bytes the program printed, written at each present.
class StreamOutput : public Terminal {
 public:
  explicit StreamOutput(int output_descriptor) : output_descriptor_(output_descriptor) {}
  bool is_terminal() const override { return false; }
  bool shows_colour() const override { return false; }
  void printed(std::string_view bytes) override { pending_.append(bytes); }
  void present(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override { present(screen); }

 private:
  int output_descriptor_;
  std::string pending_;
};

}  // namespace quilmar::posix
