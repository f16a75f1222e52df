#include "host/host.h"

namespace quilmar {
namespace {

class StillClock : public Clock {
 public:
  std::int64_t now_ns() override { return 0; }
  // Returns at once: with time standing still, a real wait would never end.
  void sleep_until_ns(std::int64_t) override {}
};

class NoKeyboard : public Keyboard {
 public:
  bool is_terminal() override { return false; }
  void wait_for_new_key(Clock&, std::optional<std::int64_t>) override {}
  void discard_typed_keys() override {}
};

StillClock still_clock;
NoKeyboard no_keyboard;
SilentToneOutput no_sound;
NoTerminal no_terminal;
const Settings no_settings;

Host current{&still_clock, &no_keyboard, &no_sound, &no_terminal, &no_settings};

}  // namespace

void install_host(const Host& host) {
  // Copies the pointers, not the objects, which must live as long as the host is in use.
  current = host;
}

const Host& installed_host() {
  return current;
}

}  // namespace quilmar
