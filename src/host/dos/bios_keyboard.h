#pragma once

#include "host/keyboard.h"

namespace quilmar::dos {

// The keyboard as the BIOS keeps it: a wait ends when a key arrives in the BIOS's buffer after
// it began (or a Shift, Ctrl or Alt key goes down), and the key stays there for whatever reads
// the keyboard next.
class BiosKeyboard : public Keyboard {
 public:
  bool is_terminal() override { return true; }
  void wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) override;
  void discard_typed_keys() override;
};

}  // namespace quilmar::dos
