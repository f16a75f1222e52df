#pragma once

#include <functional>

#include "host/keyboard.h"

namespace quilmar::posix {

// The keyboard is the terminal on standard input. While the program has it, echo and flow
// control are off so keys typed at any time never print over the drawing; a wait leaves
// canonical mode so that a single key counts.
class TerminalKeyboard : public Keyboard {
 public:
  // Takes the terminal over, when it is one and the program is in its foreground.
  // `after_a_stop` runs when a wait is interrupted, as by a stop and a continue.
  TerminalKeyboard(int input_descriptor, std::function<void()> after_a_stop);
  bool is_terminal() override;
  void wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) override;
  void discard_typed_keys() override;
  void hand_back() override;

 private:
  int input_descriptor_;
  std::function<void()> after_a_stop_;
  bool taken_over_ = false;
};

}  // namespace quilmar::posix
