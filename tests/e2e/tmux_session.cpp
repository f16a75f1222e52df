/*
 * Runs a script in a detached tmux server of its own and reads back what its pane shows. The
 * constructor writes the configuration and the script and starts the server; the other methods
 * send their commands through tmux(), which hands them to a shell by way of shell_output. Text
 * passed along therefore needs shell_quote. screen() turns the captured escape sequences into
 * cells with DOS colour numbers, and the wait functions poll until the script has got far enough.
 */
#include "e2e/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace quilmar::testing {
namespace {

// ANSI colour n is DOS colour dos_order[n], and the other way round.
constexpr int dos_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Applies the parameters from left to right to the state that later characters copy; ones not
// listed change nothing. -1 stands for the terminal's own colour, and bright colours add 8: 93
// gives 8 + dos_order[3] = 14.
void apply_sgr(const std::vector<int>& parameters, TerminalCell& state) {
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    const int p = parameters[index];
    if (p == 0) {
      state = TerminalCell();
    } else if (p == 5) {
      state.blink = true;
    } else if (p == 25) {
      state.blink = false;
    } else if (p >= 30 && p <= 37) {
      state.foreground = dos_order[p - 30];
    } else if (p >= 90 && p <= 97) {
      state.foreground = 8 + dos_order[p - 90];
    } else if (p == 39) {
      state.foreground = -1;
    } else if (p >= 40 && p <= 47) {
      state.background = dos_order[p - 40];
    } else if (p >= 100 && p <= 107) {
      state.background = 8 + dos_order[p - 100];
    } else if (p == 49) {
      state.background = -1;
    } else if ((p == 38 || p == 48) && index + 2 < parameters.size() &&
               parameters[index + 1] == 5) {
      const int n = parameters[index + 2];
      const int dos = n < 8 ? dos_order[n] : n < 16 ? 8 + dos_order[n - 8] : -1;
      (p == 38 ? state.foreground : state.background) = dos;
      // Skips the two parameters just used; otherwise the 5 in 38;5;n would be taken for blink.
      index += 2;
    }
  }
}

std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

}  // namespace

std::string shell_quote(const std::string& text) {
  std::string quoted = "'";
  for (char byte : text) {
    if (byte == '\'') {
      // Closes the quoted string, adds an escaped quote and opens a new string, since nothing can
      // be escaped inside single quotes: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted.push_back(byte);
    }
  }
  return quoted + "'";
}

std::string shell_output(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  const int result = ::pclose(pipe);
  // A command ended by a signal reports -1. If the pipe cannot be opened, the status is left as
  // the caller set it, so callers start it at -1.
  if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

TmuxSession::TmuxSession(const std::string& script, const std::string& environment, int rows,
                         int columns)
    : rows_(rows), columns_(columns) {
  socket_ = dir_ / "tmux.socket";
  write_file(dir_ / "tmux.conf", "set -g status off\nset -g default-terminal screen\n");
  // T gives the script the directory in which wait_for looks for files. The closing sleep keeps
  // the pane open after the script, so its last screen can still be captured.
  write_file(dir_ / "script.sh", "T=" + shell_quote(dir_.path()) + "\nexport T\n" + environment +
                                     "\n" + script + "\nexec sleep 3600\n");
  // The script path is quoted twice, once for the shell that starts tmux and once for the shell
  // that tmux starts. With the status line off, all the rows belong to the pane.
  tmux("-f " + shell_quote(dir_ / "tmux.conf") + " new-session -d -x " + std::to_string(columns) +
       " -y " + std::to_string(rows) + " " + shell_quote("sh " + shell_quote(dir_ / "script.sh")));
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& arguments) {
  // A UTF-8 locale of its own, whatever the caller's environment holds.
  return shell_output("LC_ALL=C.UTF-8 tmux -u -S " + shell_quote(socket_) + " " + arguments +
                      " 2>/dev/null");
}

// With -l the keys are typed as they stand: "Enter" sends five letters. tmux_keys sends key names
// instead.
void TmuxSession::send_keys(const std::string& keys) {
  tmux("send-keys -l -t 0 " + shell_quote(keys));
}

void TmuxSession::tmux_keys(const std::string& names) {
  tmux("send-keys -t 0 " + names);
}

std::vector<std::string> TmuxSession::text() {
  std::vector<std::string> rows;
  std::istringstream lines(tmux("capture-pane -p -N -t 0"));
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

TerminalScreen TmuxSession::screen() {
  TerminalScreen rows;
  std::istringstream lines(tmux("capture-pane -p -e -N -t 0"));
  // Declared outside the loop because a colour set in one row holds into the next until a sequence
  // changes it.
  TerminalCell state;
  for (std::string line; std::getline(lines, line);) {
    std::vector<TerminalCell> row;
    for (std::size_t index = 0; index < line.size();) {
      if (line[index] == '\x1b' && index + 1 < line.size() && line[index + 1] == '[') {
        std::size_t end = index + 2;
        while (end < line.size() &&
               (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == ';'))
          ++end;
        std::vector<int> parameters;
        std::istringstream numbers(line.substr(index + 2, end - index - 2));
        for (std::string number; std::getline(numbers, number, ';');) {
          parameters.push_back(number.empty() ? 0 : std::stoi(number));
        }
        // An escape sequence without parameters means 0, a full reset.
        if (parameters.empty()) parameters.push_back(0);
        if (end < line.size() && line[end] == 'm') apply_sgr(parameters, state);
        index = end + 1;
        continue;
      }
      const std::size_t length = utf8_length(static_cast<unsigned char>(line[index]));
      TerminalCell cell = state;
      cell.glyph = line.substr(index, length);
      row.push_back(cell);
      index += length;
    }
    while (row.size() < static_cast<std::size_t>(columns_)) row.push_back(TerminalCell());
    rows.push_back(row);
  }
  // Missing rows are filled up as short ones are, so callers can index the whole size even when
  // tmux returned nothing.
  while (rows.size() < static_cast<std::size_t>(rows_)) {
    rows.emplace_back(static_cast<std::size_t>(columns_));
  }
  return rows;
}

std::string TmuxSession::tty() {
  std::string name = tmux("display -p -t 0 '#{pane_tty}'");
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

std::string TmuxSession::quilmar_pid() {
  std::string pane = tmux("display -p -t 0 '#{pane_pid}'");
  while (!pane.empty() && pane.back() == '\n') pane.pop_back();
  // The pane's shell has one child: quilmar (or the emulator running it).
  std::string pid = shell_output("pgrep -n -P " + pane);
  while (!pid.empty() && pid.back() == '\n') pid.pop_back();
  return pid;
}

int TmuxSession::history_size() {
  // The leading 0 makes an empty answer read as 0, where stoi would throw; "012" is still twelve.
  return std::stoi("0" + tmux("display -p -t 0 '#{history_size}'"));
}

std::pair<int, int> TmuxSession::cursor() {
  std::istringstream position(tmux("display -p -t 0 '#{cursor_y} #{cursor_x}'"));
  int row = -1;
  int column = -1;
  position >> row >> column;
  // tmux counts from 0, the screen expectations from 1. An empty answer leaves both at -1 and
  // returns {0, 0}, which is no real position.
  return {row + 1, column + 1};
}

bool TmuxSession::wait_for(const std::string& name, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (file_exists(dir_ / name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Looks at one row at a time, so a text that wraps onto the next row is not found.
bool TmuxSession::wait_for_text(const std::string& wanted, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& row : text()) {
      if (row.find(wanted) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace quilmar::testing
