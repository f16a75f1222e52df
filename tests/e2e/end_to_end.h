#pragma once

#include <string>

#include "e2e/tmux_session.h"

namespace quilmar::testing {

// Script lines that run one command in `directory` on the pane and leave, in $T, the terminal
// settings before and after it and its exit status ("status" appears last).
std::string run_and_record(const std::string& command, const std::string& directory);

// Text without the line ends and blanks at its end.
std::string trimmed(std::string text);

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

// quilmar run in `directory` with standard output redirected and no terminal on standard
// input; `prefix` goes before the command (settings, ulimit, setpriv).
struct RedirectedRun {
  int status;
  std::string output;
};
RedirectedRun run_redirected(const std::string& arguments, const std::string& directory,
                             const std::string& prefix = "", const std::string& binary = "");

}  // namespace quilmar::testing
