#pragma once

#include "services/keyboard.h"

namespace quilmar {

// The keyboard is the terminal on standard input. While the program has it, echo and
// flow control are off so keys typed at any time never print over the drawing; a wait leaves
// canonical mode so that a single key counts.
class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(int input_descriptor) : input_descriptor_(input_descriptor) {}
  bool is_terminal() override;
  void wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) override;
  void discard_typed_keys() override;

 private:
  int input_descriptor_;
};

// Takes the terminal over at start (echo and flow control off), when it is one and the
// program is in its foreground.
void keyboard_take_over(int input_descriptor);
// Gives the terminal back as it was found.
void keyboard_hand_back();
// The same two from a signal handler: async-signal-safe.
void keyboard_hand_back_now();
void keyboard_take_over_again_now();

}  // namespace quilmar
