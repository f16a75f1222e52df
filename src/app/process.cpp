#include "app/process.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "app/program_state.h"
#include "host/host.h"
#include "services/console.h"
#include "services/dos/dos_error.h"
#include "services/files.h"
#include "services/reset_at_restart.h"
#include "services/speaker.h"
#include "services/timed_wait.h"

namespace quilmar {
namespace {

constexpr int default_report_status = 255;

// Thrown by program_end and caught only by run_program: the way out of any depth of steps.
struct ProcessExit {
  int status;
};

// The end of the process with its status, from any depth of steps. A build that unwinds gets
// there through run_program; one that hands failures over directly ends on the spot, since
// nothing below it will ever resume.
[[noreturn]] void leave_process(int status) {
#if QUILMAR_RAISE_HANDS_OVER
  std::exit(status);
#else
  throw ProcessExit{status};
#endif
}

// The state the process operations keep: the command line for command_tail_text, the handler
// set_error_trap installs and the failure it is handed (current_error), and what program_end
// ends with.
struct ProcessState {
  std::vector<std::string> arguments;
  bool arguments_are_tail = false;          // one text as the operating system stored it
  std::optional<CommandLine> command_line;  // worked out from them at the first ask
  FailureHandler installed_handler = nullptr;
  Failure failure;
  DosError first_failure = DosError::none;
  bool handler_running = false;
  bool ending = false;
  int exit_status = 0;
  std::string final_report;
};

ProcessState process;
const ResetAtRestart reset_process([] { process = ProcessState(); });

void hand_back_host() {
  speaker_silence();
  console_hand_back();
  installed_host().keyboard->hand_back();
}

[[noreturn]] void default_failure_report(const std::string& description) {
  process.ending = true;
  screen_print_line("");
  screen_print_line(description);
  file_abandon_all();
  if (console_is_terminal() && installed_host().keyboard->is_terminal()) {
    screen_print_line("");
    screen_print("Hit any key to return to system");
    console_present();
    installed_host().keyboard->discard_typed_keys();
    wait_seconds_or_key(0);
    screen_print_line("");
  }
  hand_back_host();
  console_report(description);
  process.exit_status = default_report_status;
  leave_process(process.exit_status);
}

std::string describe_failure(DosError code) {
  const std::string failure = "Error " + std::to_string(code_number(code));
  if (process.handler_running) {
    return failure + " while reporting error " + std::to_string(code_number(process.first_failure));
  }
  if (process.ending) return failure + " while ending the program";
  return failure + " before the error trap was installed";
}

[[noreturn]] void hand_over(const Failure& failure);

// The one place where a failure is caught: it goes to the handler, or to the default failure
// report when the handler cannot take it. A build that hands failures over directly gets them
// through the hand-over installed by run_program instead; what the library itself throws still
// arrives here where the compiler unwinds at all.
template <typename Work>
void run_guarded(Work work) {
#if __cpp_exceptions
  try {
    work();
  } catch (const RunError& failure) {
    hand_over(failure.failure());
  } catch (const std::bad_alloc&) {
    hand_over({DosError::out_of_string_space});
  } catch (const std::exception& failure) {
    default_failure_report(std::string("Internal failure: ") + failure.what());
  }
#else
  work();
#endif
}

[[noreturn]] void hand_over(const Failure& failure) {
  if (process.installed_handler == nullptr || process.handler_running || process.ending) {
    default_failure_report(describe_failure(failure.code));
  }
  process.failure = failure;
  process.first_failure = failure.code;
  process.handler_running = true;
  // Output that will never be completed must not replace what is there.
  file_abandon_all();
  run_guarded([] {
    process.installed_handler();
    program_end();
  });
  program_end();
}

}  // namespace

void set_command_line(const std::vector<std::string>& arguments) {
  process.arguments = arguments;
  process.arguments_are_tail = false;
  process.command_line.reset();
}

void set_command_tail(const std::string& tail) {
  process.arguments = {tail};
  process.arguments_are_tail = true;
  process.command_line.reset();
}

namespace {

// The arguments joined by single blanks, leading blanks skipped, cut at a carriage return or
// NUL; a-z turned into capitals when asked.
Text joined_tail(bool capitals) {
  std::string joined;
  for (std::size_t index = 0; index < process.arguments.size(); ++index) {
    if (index > 0) joined.push_back(' ');
    joined += process.arguments[index];
  }
  std::size_t start = joined.find_first_not_of(' ');
  if (start == std::string::npos) start = joined.size();
  Text tail;
  for (std::size_t index = start; index < joined.size(); ++index) {
    const char byte = joined[index];
    if (byte == '\r' || byte == '\0') break;
    tail.push_back(capitals ? capital_letter(byte) : byte);
  }
  check_text_length(tail.size());
  return tail;
}

std::optional<CommandLineDirectories> two_directories() {
  if (process.arguments_are_tail || process.arguments.size() != 2) return std::nullopt;
  Text directories[2];
  for (std::size_t index = 0; index < 2; ++index) {
    const std::string& argument = process.arguments[index];
    directories[index] =
        text_trim_leading(text_trim_trailing(argument.substr(0, argument.find('\r'))));
    if (directories[index].empty()) return std::nullopt;
  }
  return CommandLineDirectories{directories[0], directories[1]};
}

std::size_t empty_argument_number() {
  // A command tail (DOS's) holds no arguments of its own, so none can be empty.
  if (process.arguments_are_tail) return 0;
  for (std::size_t index = 0; index < process.arguments.size(); ++index) {
    if (text_trim_leading(process.arguments[index]).empty()) return index + 1;
  }
  return 0;
}

}  // namespace

const CommandLine& command_line() {
  if (!process.command_line) {
    process.command_line = CommandLine{joined_tail(true), joined_tail(false), two_directories(),
                                       empty_argument_number()};
  }
  return *process.command_line;
}

Text command_tail_text() {
  return command_line().tail;
}

void set_error_trap(FailureHandler handler) {
  process.installed_handler = handler;
  process.failure = Failure();
}

DosError current_error() {
  return process.failure.code;
}

const Failure& current_failure() {
  return process.failure;
}

void set_exit_status(int status) {
  process.exit_status = status;
}

void set_final_report(const std::string& line) {
  process.final_report = line;
}

namespace {

// What program_end does before it leaves: the files closed, the host given back, the report.
void finish_program() {
  process.failure = Failure();
  process.ending = true;
  run_guarded([] { file_close_all(); });
  hand_back_host();
  if (!process.final_report.empty()) console_report(process.final_report);
}

}  // namespace

void program_end() {
  finish_program();
  leave_process(process.exit_status);
}

int run_program(void (*main_sequence)()) {
  install_failure_hand_over(hand_over);
#if !__cpp_exceptions
  main_sequence();
  finish_program();
  return process.exit_status;
#else
  try {
    run_guarded(main_sequence);
    // A sequence that runs to its end ends as program_end does. Nothing is left to unwind, so
    // a successful run throws nothing (an exception costs the unwinder's start-up).
    finish_program();
  } catch (const ProcessExit& end) {
    return end.status;
  }
  return process.exit_status;
#endif
}

void reset_program() {
  reset_all_state();
}

}  // namespace quilmar
