#include "app/process.h"

#include <exception>
#include <new>

#include "services/console.h"
#include "services/files.h"
#include "services/host_seams.h"
#include "services/run_error.h"
#include "services/speaker.h"
#include "services/terminal_keyboard.h"
#include "services/timed_wait.h"

namespace quilmar {
namespace {

constexpr int default_report_status = 255;

// Thrown by program_end and caught only by run_program: the way out of any depth of steps.
struct ProcessExit {
  int status;
};

std::vector<std::string> command_line;
FailureHandler installed_handler = nullptr;
std::int16_t failure_code = 0;
int first_failure_code = 0;
bool handler_running = false;
bool ending = false;
int exit_status = 0;

void hand_back_host() {
  speaker_silence();
  console_hand_back();
  keyboard_hand_back();
}

[[noreturn]] void default_failure_report(const std::string& description) {
  ending = true;
  screen_print_line("");
  screen_print_line(description);
  file_abandon_all();
  if (console_is_terminal() && host_keyboard().is_terminal()) {
    screen_print_line("");
    screen_print("Hit any key to return to system");
    console_present();
    host_keyboard().discard_typed_keys();
    wait_seconds_or_key(0);
    screen_print_line("");
  }
  hand_back_host();
  exit_status = default_report_status;
  throw ProcessExit{exit_status};
}

std::string describe_failure(int code) {
  const std::string failure = "Error " + std::to_string(code);
  if (handler_running) {
    return failure + " while reporting error " + std::to_string(first_failure_code);
  }
  if (ending) return failure + " while ending the program";
  return failure + " before the error trap was installed";
}

[[noreturn]] void hand_over(int code);

// The one place where a RunError is caught: it goes to the handler, or to the default
// failure report when the handler cannot take it.
template <typename Work>
void run_guarded(Work work) {
  try {
    work();
  } catch (const RunError& failure) {
    hand_over(failure.code());
  } catch (const std::bad_alloc&) {
    hand_over(error_code::out_of_string_space);
  } catch (const std::exception& failure) {
    default_failure_report(std::string("Internal failure: ") + failure.what());
  }
}

[[noreturn]] void hand_over(int code) {
  if (installed_handler == nullptr || handler_running || ending) {
    default_failure_report(describe_failure(code));
  }
  failure_code = static_cast<std::int16_t>(code);
  first_failure_code = code;
  handler_running = true;
  // Output that will never be completed must not replace what is there.
  file_abandon_all();
  run_guarded([] {
    installed_handler();
    program_end();
  });
  program_end();
}

}  // namespace

void set_command_line(const std::vector<std::string>& arguments) {
  command_line = arguments;
}

Text command_tail_text() {
  std::string joined;
  for (std::size_t index = 0; index < command_line.size(); ++index) {
    if (index > 0) joined.push_back(' ');
    joined += command_line[index];
  }
  std::size_t start = joined.find_first_not_of(' ');
  if (start == std::string::npos) start = joined.size();
  Text tail;
  for (std::size_t index = start; index < joined.size(); ++index) {
    const char byte = joined[index];
    if (byte == '\r' || byte == '\0') break;
    tail.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte);
  }
  check_text_length(tail.size());
  return tail;
}

void set_error_trap(FailureHandler handler) {
  installed_handler = handler;
  failure_code = 0;
}

std::int16_t current_error() {
  return failure_code;
}

void set_exit_status(int status) {
  exit_status = status;
}

void program_end() {
  failure_code = 0;
  ending = true;
  run_guarded([] { file_close_all(); });
  hand_back_host();
  throw ProcessExit{exit_status};
}

int run_program(void (*main_sequence)()) {
  try {
    run_guarded([main_sequence] {
      main_sequence();
      program_end();
    });
  } catch (const ProcessExit& end) {
    return end.status;
  }
  return exit_status;
}

void reset_process_state() {
  command_line.clear();
  installed_handler = nullptr;
  failure_code = 0;
  first_failure_code = 0;
  handler_running = false;
  ending = false;
  exit_status = 0;
}

}  // namespace quilmar
