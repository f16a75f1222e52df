/*
 * Builds the process's single set of host objects and hands pointers to them to the rest of the
 * program. Settings come from the environment through a lookup callback, and the install step uses
 * them to choose the terminal and the sound before the signal handlers go in last.
 */
#include "host/posix/posix_host.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "host/host.h"
#include "host/posix/emergency.h"
#include "host/posix/monotonic_clock.h"
#include "host/posix/sound_device.h"
#include "host/posix/terminal_keyboard.h"
#include "host/posix/terminfo.h"
#include "host/posix/vt_terminal.h"

namespace quilmar::posix {
namespace {

// The one real host of the process; it lives until the process ends.
struct PosixHost {
  MonotonicClock clock;
  std::unique_ptr<TerminalKeyboard> keyboard;
  std::unique_ptr<SoundDevice> sound;
  std::unique_ptr<Terminal> terminal;
};

PosixHost& the_host() {
  static PosixHost host;
  return host;
}

}  // namespace

Settings read_environment_settings() {
  return read_settings([](const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An unset variable and one set to nothing look the same to read_settings: both are an empty
    // string.
    return value == nullptr ? std::string() : std::string(value);
  });
}

void install_posix_host(const Settings& settings) {
  PosixHost& host = the_host();
  if (::isatty(STDOUT_FILENO) == 1) {
    const bool colour =
        !settings.no_colour && terminal_shows_colour(STDOUT_FILENO, settings.terminal_type);
    host.terminal = std::make_unique<VtTerminal>(STDOUT_FILENO, locale_is_utf8(), colour);
  } else {
    host.terminal = std::make_unique<StreamOutput>(STDOUT_FILENO);
  }
  host.keyboard = std::make_unique<TerminalKeyboard>(STDIN_FILENO);
  host.sound = std::make_unique<SoundDevice>(settings.sound_off);
  // Only borrowed pointers are passed, so the objects must stay in the static host; `settings`
  // goes by address too.
  install_host(
      {&host.clock, host.keyboard.get(), host.sound.get(), host.terminal.get(), &settings});
  install_signal_handlers();
}

}  // namespace quilmar::posix
