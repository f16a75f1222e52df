/*
 * Builds the shell commands that the end-to-end tests run, and waits for and takes apart what they
 * leave behind. A command for the binary goes from emulator() through emulated() to
 * quilmar_command(), so one environment setting decides for the run helpers whether an emulator
 * stands in front. The waits look at a terminal's mode or a process's scheduler counters every 10
 * ms against a steady-clock deadline, so a change of the wall clock does not disturb them. The
 * text helpers work on plain strings and keep no state between calls.
 */
#include "e2e/end_to_end.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace quilmar::testing {

std::string run_and_record(const std::string& command, const std::string& directory) {
  // The echo comes straight after the command because every later command would replace $?. The
  // status is renamed into place last, so whoever sees "status" also finds it whole and both stty
  // files written.
  return "stty -a > \"$T/stty.before\"\n"
         "cd " +
         shell_quote(directory) + "\n" + command +
         "\n"
         "echo $? > \"$T/status.part\"\n"
         "stty -a > \"$T/stty.after\"\n"
         "mv \"$T/status.part\" \"$T/status\"\n";
}

// Stops at the first other byte from the end: "7 \n\n" gives "7", while a tab or CR at the end
// stays.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string test_name_of(const std::string& description) {
  std::string name;
  bool word_start = true;
  for (const char byte : description) {
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool digit = byte >= '0' && byte <= '9';
    if (!letter && !digit) {
      word_start = true;
      continue;
    }
    // In ASCII a small letter less 32 is its capital. A digit uses up the word start as a letter
    // does, so "that 8.3 form" gives "That83Form".
    name.push_back(word_start && byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte);
    word_start = false;
  }
  return name;
}

bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    // The deadline is looked at only after the condition failed, so the condition is tried at
    // least once, even with a timeout of 0, and once more after the last sleep.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool waiting_for_a_key(TmuxSession& session) {
  // O_NOCTTY keeps this open from making the pane's terminal the controlling terminal of the test
  // process.
  const int terminal = ::open(session.tty().c_str(), O_RDONLY | O_NOCTTY);
  if (terminal < 0) return false;
  termios mode{};
  const bool read = ::tcgetattr(terminal, &mode) == 0;
  ::close(terminal);
  // The result of tcgetattr counts first: after a failure the zeroed mode has both flags clear and
  // would pass for a key wait.
  return read && (mode.c_lflag & ICANON) == 0 && (mode.c_lflag & ECHO) == 0;
}

bool wait_for_the_key_wait(TmuxSession& session, int timeout_ms) {
  return wait_until([&] { return waiting_for_a_key(session); }, timeout_ms);
}

namespace {

// A thread's state letter and its context switches so far, from /proc/PID/task/TID/status.
struct Scheduling {
  char state = 0;
  // -1 stands for no counter line seen, which differs from a thread that has had 0 switches.
  long switches = -1;
};

Scheduling scheduling_of(int pid) {
  // The first thread is the one that runs the program, under an emulator too.
  const std::string id = std::to_string(pid);
  std::istringstream lines(read_file("/proc/" + id + "/task/" + id + "/status"));
  Scheduling found;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    const std::size_t value_start = line.find_first_not_of(" \t", colon + 1);
    // Drops lines without a colon or a value, so value[0] below has a character to read.
    if (colon == std::string::npos || value_start == std::string::npos) continue;
    const std::string field = line.substr(0, colon);
    const std::string value = line.substr(value_start);
    if (field == "State") found.state = value[0];
    if (field == "voluntary_ctxt_switches" || field == "nonvoluntary_ctxt_switches") {
      // The first counter found replaces the -1 by 0 before adding, so 12 voluntary and 3
      // nonvoluntary switches give 15, not 14.
      found.switches = (found.switches < 0 ? 0 : found.switches) + std::stol(value);
    }
  }
  return found;
}

}  // namespace

bool wait_for_a_sleep_of(int pid, int asleep_ms, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  Scheduling first = scheduling_of(pid);
  auto first_seen = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Scheduling now = scheduling_of(pid);
    // State 0 means no State line could be read; Z is a process that has ended but has not been
    // reaped.
    if (now.state == 0 || now.state == 'Z') return false;
    // Asleep at both looks with no switch between them: one sleep all along (a thread that
    // woke could only be asleep again after switching away once more).
    if (now.state != 'S' || first.state != 'S' || now.switches != first.switches) {
      // The measured sleep starts anew from this look. With asleep_ms at 200, a switch noticed 50
      // ms into the wait puts success at 250 ms or later.
      first = now;
      first_seen = std::chrono::steady_clock::now();
      continue;
    }
    if (std::chrono::steady_clock::now() - first_seen >= std::chrono::milliseconds(asleep_ms)) {
      return true;
    }
  }
  return false;
}

std::string emulator() {
  const char* setting = std::getenv("QUILMAR_EMULATOR");
  return setting != nullptr ? setting : "";
}

std::string emulated(const std::string& binary) {
  return emulator().empty() ? shell_quote(binary)
                            : shell_quote(emulator()) + " " + shell_quote(binary);
}

std::string quilmar_command() {
  return emulated(QUILMAR_BINARY);
}

std::string directory_with_quilmar() {
  const std::string binary = QUILMAR_BINARY;
  if (emulator().empty()) return binary.substr(0, binary.rfind('/'));
  // Static because the path is handed out: the directory has to outlast this call, and later calls
  // return the same one. The exec in the script lets the emulator take the shell's place, and "$@"
  // keeps each argument a word of its own.
  static TempDir wrapper;
  write_file(wrapper / "quilmar", "#!/bin/sh\nexec " + quilmar_command() + " \"$@\"\n");
  ::chmod((wrapper / "quilmar").c_str(), 0755);
  return wrapper.path();
}

RedirectedRun run_redirected(const std::string& arguments, const std::string& directory,
                             const std::string& prefix, const std::string& binary) {
  int status = -1;
  const std::string command = binary.empty() ? quilmar_command() : emulated(binary);
  // With && a failed cd ends the command there, so quilmar does not run in the wrong directory and
  // the status is that of cd.
  const std::string output = shell_output("cd " + shell_quote(directory) + " && " + prefix + " " +
                                              command + " " + arguments + " </dev/null",
                                          &status);
  return {status, output};
}

std::vector<std::string> lines_past_79_columns(const std::string& text) {
  std::vector<std::string> long_lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The CR goes before the count, so 79 characters with CR LF are not reported as 80. Each byte
    // counts as one column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 79) long_lines.push_back(line);
    start = end + 1;
  }
  return long_lines;
}

std::string indented_block(const std::string& text, const std::string& first_line, int occurrence) {
  std::istringstream lines(text);
  std::string block;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The order of the tests matters: occurrence goes down only at a matching line outside a
    // block. With occurrence 1 the first match is passed over and the second starts the block.
    if (!inside && line == "    " + first_line && occurrence-- == 0) inside = true;
    if (!inside) continue;
    // An empty line ends the block too, unless it carries the four blanks itself. Deeper
    // indentation survives, as just four characters are cut off.
    if (line.rfind("    ", 0) != 0) break;
    block += line.substr(4) + "\n";
  }
  return block;
}

Streams run_with_streams(const std::string& arguments, const std::string& directory,
                         const std::string& settings) {
  TempDir streams;
  int status = -1;
  shell_output("cd " + shell_quote(directory) + " && " + settings + " QUILMAR_SOUND=off " +
                   quilmar_command() + " " + arguments + " </dev/null >" +
                   shell_quote(streams / "out") + " 2>" + shell_quote(streams / "err"),
               &status);
  // Both files are read into the result before the temporary directory goes out of scope.
  return {status, read_file(streams / "out"), read_file(streams / "err")};
}

}  // namespace quilmar::testing
