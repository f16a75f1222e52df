#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quilmar::testing {

// One cell of a captured terminal: its glyph in UTF-8 and its colours as DOS colour numbers
// (-1 for the terminal's default).
struct TerminalCell {
  std::string glyph = " ";
  int foreground = -1;
  int background = -1;
  bool blink = false;
};

using TerminalScreen = std::vector<std::vector<TerminalCell>>;  // rows of cells

// A real pseudo-terminal: a private tmux server with one pane (80x25 unless told) that runs a
// shell script.
// The script sees $T, a directory of its own for the files it leaves for the test; after the
// script the pane stays as the program left it.
class TmuxSession {
 public:
  explicit TmuxSession(const std::string& script, const std::string& environment = "",
                       int rows = 25, int columns = 80);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types keys literally, as a person would.
  void send_keys(const std::string& keys);
  // Presses keys by tmux's names for them ("C-c").
  void tmux_keys(const std::string& names);
  // The pane's terminal device, for writing to it from outside.
  std::string tty();
  // The process id of quilmar running in the pane; empty when there is none.
  std::string quilmar_pid();
  // The pane's text, one line per row, trailing blanks kept.
  std::vector<std::string> text();
  TerminalScreen screen();
  int history_size();
  // Cursor position, 1-based.
  std::pair<int, int> cursor();

  // Waits until the file exists in $T (true), or the timeout passes (false).
  bool wait_for(const std::string& name, int timeout_ms = 15000);
  // Waits until some row of the pane contains the text.
  bool wait_for_text(const std::string& wanted, int timeout_ms = 15000);
  std::string file(const std::string& name) { return read_file(dir_ / name); }
  const std::string& directory() const { return dir_.path(); }

 private:
  std::string tmux(const std::string& arguments);

  TempDir dir_;
  std::string socket_;
  int rows_;
  int columns_;
};

// Runs a shell command and returns what it printed on standard output.
std::string shell_output(const std::string& command, int* status = nullptr);
// Single quotes for the shell.
std::string shell_quote(const std::string& text);

}  // namespace quilmar::testing
