#include "app/driver.h"

#include <string>
#include <vector>

#include "app/process.h"
#include "app/program_state.h"
#include "app/usage.h"
#include "dropfiles/read_dorinfo.h"
#include "dropfiles/write_door_sys.h"
#include "errors/error_trap.h"
#include "host/native_host.h"
#include "paths/resolve_paths.h"
#include "screen/detect_display_kind.h"
#include "screen/show_title_screen.h"
#include "services/console.h"

namespace quilmar {

void main_sequence() {
  // Installed first, since a failure with no handler set gets the default report and status 255.
  set_error_trap(error_trap);
  screen_clear();
  detect_display_kind();
  program.command_tail = command_tail_text();
  show_title_screen();
  resolve_paths();
  read_dorinfo();
  write_door_sys();
  screen_text_mode();
}

namespace {

// Help and version touch nothing: no screen, no sound, no file.
bool answered(const std::vector<std::string>& arguments) {
  const auto answer = informational_answer(arguments);
  if (!answer) return false;
  HostStreams& streams = native_streams();
  // The text's line ends as the host writes them.
  std::string text;
  for (const char byte : *answer) {
    if (byte == '\n') {
      text += streams.line_end();
    } else {
      text.push_back(byte);
    }
  }
  streams.write_output(text);
  return true;
}

int run_on_native_host() {
  // Read once, and kept to the end of the process: the host holds on to them.
  static const Settings settings = read_environment_settings();
  install_native_host(settings);
  return run_program(main_sequence);
}

}  // namespace

int run_quilmar(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (answered(arguments)) return 0;
  // Must precede the run: main_sequence reads the stored arguments back through command_tail_text.
  set_command_line(arguments);
  return run_on_native_host();
}

int run_quilmar_on_tail(const std::string& tail) {
  // The tail counts as one argument, cut at the carriage return and trimmed: "  A B \r" becomes "A
  // B". Without a carriage return, find gives npos and substr keeps everything.
  if (answered({text_trim_leading(text_trim_trailing(tail.substr(0, tail.find('\r'))))})) {
    return 0;
  }
  set_command_tail(tail);
  return run_on_native_host();
}

}  // namespace quilmar
