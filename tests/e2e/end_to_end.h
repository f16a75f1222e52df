#pragma once

#include <functional>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace quilmar::testing {

// Script lines that run one command in `directory` on the pane and leave, in $T, the terminal
// settings before and after it and its exit status ("status" appears last).
std::string run_and_record(const std::string& command, const std::string& directory);

// Text without the line ends and blanks at its end.
std::string trimmed(std::string text);

// The lines of a text (LF or CR LF ends) longer than 79 columns: on an 80-column screen the
// 80th column makes the cursor wrap, so such a line shows as two.
std::vector<std::string> lines_past_79_columns(const std::string& text);

// A text's `occurrence`-th block indented by four blanks that starts with `first_line` (as it
// stands after the blanks): its lines as printed, without the indentation, each ended by LF.
// Empty when there is none: a README's batch file or script as a sysop copies it.
std::string indented_block(const std::string& text, const std::string& first_line,
                           int occurrence = 0);

// A case's description as a test's name: its words capitalised and joined, anything but
// letters and digits left out ("a long name, typed" gives "ALongNameTyped").
std::string test_name_of(const std::string& description);

// The emulator that runs the binaries under test (qemu for a cross build), from
// QUILMAR_EMULATOR; empty when they run natively.
std::string emulator();
// Shell words that run a binary of the build: through the emulator when there is one.
std::string emulated(const std::string& binary);
// The quilmar binary under test, as shell words.
std::string quilmar_command();
// A directory with a `quilmar` in it that runs the binary under test, for scripts that find
// it on the PATH.
std::string directory_with_quilmar();

// Checks `condition` every 10 ms until it holds (true) or the timeout passes (false).
bool wait_until(const std::function<bool()>& condition, int timeout_ms = 15000);

// Whether quilmar on the pane is waiting for a key: only then is its terminal neither canonical
// nor echoing (it puts the mode back when the wait ends, and on a stop). The terminal's mode is
// the kernel's, so this holds under an emulator too.
bool waiting_for_a_key(TmuxSession& session);
// Waits until it is: the alarm before the wait is over.
bool wait_for_the_key_wait(TmuxSession& session, int timeout_ms = 15000);

// Waits until the process has slept for `asleep_ms` without waking once. Between two tones of
// an alarm quilmar sleeps a tone's length (tens of milliseconds), so a longer sleep is its timed
// wait after the alarm. False when the process ends or the timeout passes first.
bool wait_for_a_sleep_of(int pid, int asleep_ms, int timeout_ms = 15000);

// quilmar run in `directory` with standard output redirected and no terminal on standard
// input; `prefix` goes before the command (settings, ulimit, setpriv).
struct RedirectedRun {
  int status;
  std::string output;
};
RedirectedRun run_redirected(const std::string& arguments, const std::string& directory,
                             const std::string& prefix = "", const std::string& binary = "");

// quilmar with standard output and standard error each to a file of its own, silent, after the
// shell's `settings` (assignments, or a command that runs it such as strace).
struct Streams {
  int status;
  std::string output;
  std::string errors;
};
Streams run_with_streams(const std::string& arguments, const std::string& directory,
                         const std::string& settings = "");

}  // namespace quilmar::testing
