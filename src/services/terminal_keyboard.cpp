#include "services/terminal_keyboard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace quilmar {
namespace {

// Read by the signal handlers, so plain data only.
int terminal_descriptor = -1;
termios found_mode{};
termios run_mode{};
termios wait_mode{};
volatile sig_atomic_t taken_over = 0;
volatile sig_atomic_t waiting = 0;

// While bytes are queued poll() always reports input, so the count is checked this often.
constexpr std::int64_t queued_recheck_ns = 5'000'000;

bool in_foreground(int descriptor) {
  return ::tcgetpgrp(descriptor) == ::getpgrp();
}

void apply(const termios& mode) {
  if (terminal_descriptor >= 0 && in_foreground(terminal_descriptor)) {
    ::tcsetattr(terminal_descriptor, TCSANOW, &mode);
  }
}

// Bytes waiting to be read, or -1 when the terminal cannot say.
int queued_bytes(int descriptor) {
  int count = 0;
  return ::ioctl(descriptor, FIONREAD, &count) == 0 ? count : -1;
}

}  // namespace

void keyboard_take_over(int input_descriptor) {
  if (!::isatty(input_descriptor) || !in_foreground(input_descriptor)) return;
  if (::tcgetattr(input_descriptor, &found_mode) != 0) return;
  terminal_descriptor = input_descriptor;
  run_mode = found_mode;
  run_mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  run_mode.c_iflag &= static_cast<tcflag_t>(~IXON);
  wait_mode = run_mode;
  wait_mode.c_lflag &= static_cast<tcflag_t>(~ICANON);
  wait_mode.c_cc[VMIN] = 0;
  wait_mode.c_cc[VTIME] = 0;
  taken_over = 1;
  apply(run_mode);
}

void keyboard_hand_back() {
  if (!taken_over) return;
  apply(found_mode);
  taken_over = 0;
}

void keyboard_hand_back_now() {
  if (taken_over) apply(found_mode);
}

void keyboard_take_over_again_now() {
  if (taken_over) apply(waiting ? wait_mode : run_mode);
}

bool TerminalKeyboard::is_terminal() {
  return ::isatty(input_descriptor_) == 1;
}

void TerminalKeyboard::wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) {
  if (!taken_over || terminal_descriptor != input_descriptor_) {
    // No terminal to listen to: the wait runs its full time.
    if (deadline_ns) clock.sleep_until_ns(*deadline_ns);
    return;
  }
  waiting = 1;
  apply(wait_mode);
  // Counted only now: in canonical mode a partly typed line counts as nothing.
  const int queued_at_start = queued_bytes(input_descriptor_);
  for (int queued = queued_at_start; queued >= 0 && queued <= queued_at_start;
       queued = queued_bytes(input_descriptor_)) {
    const std::int64_t now = clock.now_ns();
    if (deadline_ns && now >= *deadline_ns) break;
    std::int64_t step_ns = deadline_ns ? *deadline_ns - now : -1;
    if (queued > 0) {
      step_ns = step_ns < 0 ? queued_recheck_ns : std::min(step_ns, queued_recheck_ns);
      clock.sleep_until_ns(now + step_ns);
      continue;
    }
    pollfd watch{input_descriptor_, POLLIN, 0};
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(step_ns / 1000000000);
    timeout.tv_nsec = static_cast<long>(step_ns % 1000000000);
    const int ready = ::ppoll(&watch, 1, step_ns < 0 ? nullptr : &timeout, nullptr);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;  // hung up
  }
  apply(run_mode);
  waiting = 0;
}

void TerminalKeyboard::discard_typed_keys() {
  if (taken_over) ::tcflush(input_descriptor_, TCIFLUSH);
}

}  // namespace quilmar
