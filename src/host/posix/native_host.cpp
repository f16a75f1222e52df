/*
 * Builds the process's one host and hands it to the rest of the program. install_native_host looks
 * at the locale and the terminal, chooses between a drawn screen and a log, adds keyboard and
 * sound, registers them all through install_host and then sets the signal handlers. The streams
 * belong to the same host object but need no installation, so they can be used before it.
 */
#include "host/native_host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "host/host.h"
#include "host/posix/emergency.h"
#include "host/posix/monotonic_clock.h"
#include "host/posix/sound_device.h"
#include "host/posix/standard_streams.h"
#include "host/posix/terminal_keyboard.h"
#include "host/posix/terminfo.h"
#include "host/posix/vt_terminal.h"
#include "host/terminal_and_card_hosts/chosen_tone_output.h"
#include "host/terminal_and_card_hosts/screen_log.h"

namespace quilmar::posix {
namespace {

// The one real host of the process; it lives until the process ends.
struct PosixHost {
  StandardStreams streams;
  MonotonicClock clock;
  std::unique_ptr<TerminalKeyboard> keyboard;
  std::unique_ptr<ChosenToneOutput> sound;
  std::unique_ptr<Terminal> terminal;
};

struct TerminalSize {
  int rows = 25;
  int columns = 80;
};

// The terminal's size, 25 rows of 80 when it does not say.
TerminalSize terminal_size(int output_descriptor) {
  TerminalSize size;
  winsize window{};
  // Both numbers must be positive, or neither is taken: a terminal reporting 0 columns keeps 25
  // rows of 80.
  if (::ioctl(output_descriptor, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 &&
      window.ws_col > 0) {
    size.rows = window.ws_row;
    size.columns = window.ws_col;
  }
  return size;
}

// Made at the first call, whether that comes from native_streams or from the installation.
PosixHost& the_host() {
  static PosixHost host;
  return host;
}

}  // namespace

}  // namespace quilmar::posix

namespace quilmar {

using namespace posix;

HostStreams& native_streams() {
  return posix::the_host().streams;
}

HostUsageNotes host_usage_notes() {
  return {"128+n ended by signal n.", "See quilmar(1)."};
}

Settings read_environment_settings() {
  return read_settings(environ, false);
}

void install_native_host(const Settings& settings) {
  PosixHost& host = the_host();
  const bool utf8 = locale_is_utf8(settings.character_locale);
  const TerminalAbilities abilities = terminal_abilities(STDOUT_FILENO, settings.terminal_type);
  // Stays null when the screen is a log. It owns nothing: host.terminal keeps the object it points
  // to.
  VtTerminal* drawn = nullptr;
  if (abilities.cursor_addressing) {
    const TerminalSize size = terminal_size(STDOUT_FILENO);
    auto terminal =
        std::make_unique<VtTerminal>(&host.streams, STDOUT_FILENO, size.rows, size.columns, utf8,
                                     abilities.colour && !settings.no_colour);
    // Taken before the move, which leaves `terminal` empty; the keyboard's callback needs it.
    drawn = terminal.get();
    host.terminal = std::move(terminal);
  } else {
    host.terminal = std::make_unique<ScreenLog>(host.streams, utf8);
  }
  // Back from a stop in the middle of a wait, the screen is drawn again at once.
  host.keyboard = std::make_unique<TerminalKeyboard>(STDIN_FILENO, [drawn] {
    if (drawn != nullptr) drawn->present_again();
  });
  host.sound = std::make_unique<ChosenToneOutput>(settings.sound_off, open_sound_device);
  // Only plain pointers are passed, so the objects stay owned by `host`, and `settings` by the
  // caller.
  install_host(
      {&host.clock, host.keyboard.get(), host.sound.get(), host.terminal.get(), &settings});
  install_signal_handlers();
}

}  // namespace quilmar
