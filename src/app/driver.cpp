#include "app/driver.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "app/process.h"
#include "app/program_state.h"
#include "app/signals.h"
#include "dropfiles/read_dorinfo.h"
#include "dropfiles/write_door_sys.h"
#include "errors/error_trap.h"
#include "paths/resolve_paths.h"
#include "screen/detect_display_kind.h"
#include "screen/show_title_screen.h"
#include "services/console.h"
#include "services/display_capability.h"
#include "services/terminal_keyboard.h"

namespace quilmar {

void main_sequence() {
  set_error_trap(error_trap);
  screen_clear();
  detect_display_kind();
  command_tail = command_tail_text();
  show_title_screen();
  resolve_paths();
  read_dorinfo();
  write_door_sys();
  screen_text_mode();
  program_end();
}

int run_quilmar(int argc, char** argv) {
  set_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (::isatty(STDOUT_FILENO) == 1) {
    console_attach_terminal(STDOUT_FILENO, host_locale_is_utf8());
  } else {
    console_attach_stream(STDOUT_FILENO);
  }
  console_set_colour_display(host_display_shows_colour(STDOUT_FILENO));
  keyboard_take_over(STDIN_FILENO);
  install_signal_handlers();
  return run_program(main_sequence);
}

}  // namespace quilmar
