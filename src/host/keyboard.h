#pragma once

#include <cstdint>
#include <optional>

#include "host/clock.h"

namespace quilmar {

// The keyboard, used only to cut a wait short. A key ends a wait without being read, so it is
// still there for whatever reads the terminal next.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool is_terminal() = 0;
  // Returns at `deadline_ns` (never, when there is none) or as soon as a key arrives that was
  // not already typed when the wait began.
  virtual void wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) = 0;
  // Forgets keys typed so far.
  virtual void discard_typed_keys() = 0;
  // Gives the keyboard back as it was found (the end of the program).
  virtual void hand_back() {}
};

}  // namespace quilmar
