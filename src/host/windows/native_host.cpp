/*
 * Builds the host objects of a Windows process and hands them to the rest of the program. They sit
 * in one static object, so the pointers given to install_host stay good after install_native_host
 * returns. The streams and the clock exist from the first use of that object; keyboard, sound and
 * terminal are made only during installation, from the settings.
 */
#include "host/native_host.h"

#include <windows.h>

#include <cstdlib>
#include <memory>

#include "host/host.h"
#include "host/terminal_and_card_hosts/chosen_tone_output.h"
#include "host/terminal_and_card_hosts/screen_log.h"
#include "host/windows/console.h"
#include "host/windows/emergency.h"
#include "host/windows/performance_clock.h"
#include "host/windows/standard_streams.h"
#include "host/windows/waveout_tone_output.h"

namespace quilmar {
namespace {

// The one real host of the process; it lives until the process ends.
struct WindowsHost {
  windows::StandardStreams streams;
  windows::PerformanceClock clock;
  std::unique_ptr<windows::ConsoleKeyboard> keyboard;
  std::unique_ptr<ChosenToneOutput> sound;
  std::unique_ptr<Terminal> terminal;
};

WindowsHost& the_host() {
  static WindowsHost host;
  return host;
}

}  // namespace

HostStreams& native_streams() {
  return the_host().streams;
}

HostUsageNotes host_usage_notes() {
  return {
      "-1073741510 (STATUS_CONTROL_C_EXIT)\nended by Ctrl+C, Ctrl+Break, the closing of the "
      "window, a logoff or a shutdown.",
      "See README.txt."};
}

Settings read_environment_settings() {
  return read_settings(_environ, true);
}

void install_native_host(const Settings& settings) {
  WindowsHost& host = the_host();
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console, so output sent to a file or a pipe, or no output
  // at all, gets the screen log instead.
  if (output != nullptr && output != INVALID_HANDLE_VALUE && ::GetConsoleMode(output, &mode)) {
    host.terminal =
        std::make_unique<windows::ConsoleTerminal>(&host.streams, output, !settings.no_colour);
  } else {
    const bool utf8 = ::GetConsoleOutputCP() == CP_UTF8 || ::GetACP() == CP_UTF8;
    host.terminal = std::make_unique<ScreenLog>(host.streams, utf8);
  }
  host.keyboard = std::make_unique<windows::ConsoleKeyboard>(::GetStdHandle(STD_INPUT_HANDLE));
  // open_sound_card is passed as a function and not called here.
  host.sound = std::make_unique<ChosenToneOutput>(settings.sound_off, windows::open_sound_card);
  install_host(
      {&host.clock, host.keyboard.get(), host.sound.get(), host.terminal.get(), &settings});
  // Installed last, when the host it may interrupt is complete.
  windows::install_control_handler();
}

}  // namespace quilmar
