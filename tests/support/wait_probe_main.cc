// Runs one timed wait through the real services on the real terminal, for the end-to-end tests
// of the keyboard: quilmar_wait_probe SECONDS.
#include <unistd.h>

#include <cstdlib>

#include "app/signals.h"
#include "services/console.h"
#include "services/display_capability.h"
#include "services/terminal_keyboard.h"
#include "services/timed_wait.h"

int main(int argc, char** argv) {
  using namespace quilmar;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 4;
  if (::isatty(STDOUT_FILENO) == 1) {
    console_attach_terminal(STDOUT_FILENO, host_locale_is_utf8());
  } else {
    console_attach_stream(STDOUT_FILENO);
  }
  keyboard_take_over(STDIN_FILENO);
  install_signal_handlers();
  screen_clear();
  screen_print_line("WAITING");
  wait_seconds_or_key(seconds);
  screen_print_line("DONE");
  console_hand_back();
  keyboard_hand_back();
  return 0;
}
