#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/dos/dos_error.h"
#include "services/dos/text.h"

// The process operations: the command tail, the failure hand-over to one installed handler,
// and the end of the program.
namespace quilmar {

using FailureHandler = void (*)();

// The arguments the program was started with, after its name.
void set_command_line(const std::vector<std::string>& arguments);
// The command tail as the operating system stores it, on a host that hands over no arguments
// (DOS: the PSP's, up to its carriage return): split by the DOS rules alone, never taken as two
// directories whole.
void set_command_tail(const std::string& tail);

struct CommandLineDirectories {
  Text source;
  Text target;
};

// What the command line holds, worked out once from what the host handed over.
struct CommandLine {
  // The arguments joined by single blanks, leading blanks skipped, cut at a carriage return or
  // NUL, a-z turned into capitals.
  Text tail;
  // The same tail with its letters as typed: the same length, so it splits at the same places.
  // Host paths are looked up in this spelling.
  Text typed_tail;
  // The source and the target directory when the host handed over exactly two arguments that
  // hold more than blanks: each as typed, cut at a carriage return, without the blanks at its
  // ends and with those inside kept. Nothing for any other count, whose tail is split instead.
  std::optional<CommandLineDirectories> directories;
  // The number (from 1) of the first argument that is empty or holds only blanks; 0 when none
  // is. A script's unset variable gives one, and it never means "here".
  std::size_t empty_argument = 0;
};

// The command line, worked out at the first call; raises 5 for a tail longer than a text.
const CommandLine& command_line();
// Its tail, as the program's command_tail holds it.
Text command_tail_text();

void set_error_trap(FailureHandler handler);
// The failure the handler was handed; DosError::none outside it.
DosError current_error();
// The same failure with what it was about and the host's reason, for the sysop's report.
const Failure& current_failure();

// The status the process ends with at program_end: 0 unless a report sets it.
void set_exit_status(int status);
// The line a report leaves for the error stream, written once the terminal is handed back.
void set_final_report(const std::string& line);

// Closes every open file, hands back the console, keyboard and speaker, ends the process.
[[noreturn]] void program_end();

// Runs the main sequence; a RunError raised anywhere in it abandons the step for good and goes
// to the installed handler. A sequence that returns ends as program_end does. Returns the exit
// status the program ends with.
int run_program(void (*main_sequence)());

// The program as at process start: its state, the process state and every service (for
// in-process tests, which run the program many times).
void reset_program();

}  // namespace quilmar
