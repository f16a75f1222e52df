/*
 * Waits for a key on the terminal by counting unread input bytes, without reading them. The
 * constructor derives two termios states from the one it found and passes all three to the
 * emergency module, which is also told when a wait starts and ends. taken_over_ gates waiting,
 * discarding and handing back, so without a terminal a wait with a deadline just sleeps.
 */
#include "host/posix/terminal_keyboard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/posix/emergency.h"
#include "host/terminal_and_card_hosts/queued_key_recheck.h"

namespace quilmar::posix {
namespace {

// Bytes waiting to be read, or -1 when the terminal cannot say.
int queued_bytes(int descriptor) {
  int count = 0;
  return ::ioctl(descriptor, FIONREAD, &count) == 0 ? count : -1;
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(int input_descriptor, std::function<void()> after_a_stop)
    : input_descriptor_(input_descriptor), after_a_stop_(std::move(after_a_stop)) {
  // A background process that changes terminal settings or flushes input gets SIGTTOU, which stops
  // it by default, so here taken_over_ stays false.
  if (::isatty(input_descriptor) != 1 || ::tcgetpgrp(input_descriptor) != ::getpgrp()) return;
  termios found{};
  if (::tcgetattr(input_descriptor, &found) != 0) return;
  termios running = found;
  running.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  running.c_iflag &= static_cast<tcflag_t>(~IXON);
  termios waiting = running;
  waiting.c_lflag &= static_cast<tcflag_t>(~ICANON);
  waiting.c_cc[VMIN] = 0;
  waiting.c_cc[VTIME] = 0;
  emergency_watch_keyboard(input_descriptor, found, running, waiting);
  taken_over_ = true;
}

bool TerminalKeyboard::is_terminal() {
  return ::isatty(input_descriptor_) == 1;
}

void TerminalKeyboard::hand_back() {
  if (!taken_over_) return;
  emergency_release_keyboard();
  taken_over_ = false;
}

void TerminalKeyboard::wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) {
  if (!taken_over_) {
    // No terminal to listen to: the wait runs its full time.
    if (deadline_ns) clock.sleep_until_ns(*deadline_ns);
    return;
  }
  emergency_keyboard_waiting(true);
  // Counted only now: in canonical mode a partly typed line counts as nothing.
  const int queued_at_start = queued_bytes(input_descriptor_);
  // Keys typed before the wait do not end it: with 2 bytes queued at the start, a count of 3 does.
  for (int queued = queued_at_start; queued >= 0 && queued <= queued_at_start;
       queued = queued_bytes(input_descriptor_)) {
    const std::int64_t now = clock.now_ns();
    if (deadline_ns && now >= *deadline_ns) break;
    std::int64_t step_ns = deadline_ns ? *deadline_ns - now : -1;
    // ppoll would return at once for bytes already queued, so the loop sleeps in short steps and
    // counts again.
    if (queued > 0) {
      step_ns = step_ns < 0 ? queued_key_recheck_ns : std::min(step_ns, queued_key_recheck_ns);
      clock.sleep_until_ns(now + step_ns);
      continue;
    }
    pollfd watch{input_descriptor_, POLLIN, 0};
    timespec timeout{};
    // 1,500,000,000 ns becomes 1 s and 500,000,000 ns; a negative step means no deadline, and
    // ppoll then gets a null timeout.
    timeout.tv_sec = static_cast<time_t>(step_ns / 1000000000);
    timeout.tv_nsec = static_cast<long>(step_ns % 1000000000);
    const int ready = ::ppoll(&watch, 1, step_ns < 0 ? nullptr : &timeout, nullptr);
    if (ready < 0 && errno != EINTR) break;
    if (ready < 0 && after_a_stop_) after_a_stop_();
    if (ready > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;  // hung up
  }
  emergency_keyboard_waiting(false);
}

void TerminalKeyboard::discard_typed_keys() {
  if (taken_over_) ::tcflush(input_descriptor_, TCIFLUSH);
}

}  // namespace quilmar::posix
