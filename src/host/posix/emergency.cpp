/*
 * Keeps in plain globals what must be undone when a signal ends or stops the process, and holds
 * the handlers that undo it. The watch and add functions record descriptors, terminal modes and
 * paths while the program runs, and the handlers read those records at whatever moment a signal
 * comes. An ending signal gives back speaker, terminal and keyboard mode, writes the screen log,
 * unlinks the temporaries and then dies by the same signal. A stop does only the giving back; the
 * continue sets the modes again and leaves a flag and a time for the program to pick up.
 */
#include "host/posix/emergency.h"

#include <linux/input.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "host/host_files.h"
#include "host/posix/vt_sequences.h"
#include "host/terminal_and_card_hosts/screen_text.h"

namespace quilmar::posix {
namespace {

volatile sig_atomic_t terminal_descriptor = -1;
volatile sig_atomic_t terminal_rows = 0;
const ScreenModel* volatile shown_screen = nullptr;
volatile sig_atomic_t log_descriptor = -1;
volatile sig_atomic_t log_utf8 = 0;
volatile sig_atomic_t continued_since = 0;
// Read by the program, written by the continue handler: it must never be seen half written.
std::atomic<std::int64_t> last_continued_ns{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

// The three modes below count only while this is not negative.
volatile sig_atomic_t keyboard_descriptor = -1;
volatile sig_atomic_t keyboard_waiting = 0;
termios found_mode{};
termios running_mode{};
termios waiting_mode{};

volatile sig_atomic_t speaker_descriptor = -1;

constexpr std::size_t temporary_slots = most_replacements_at_once;
constexpr std::size_t temporary_path_bytes = 4096;
// Fixed storage, so that a handler needs no allocation to find the paths. A slot's text counts
// only while its temporary_in_use flag is set.
char temporary_paths[temporary_slots][temporary_path_bytes];
volatile sig_atomic_t temporary_in_use[temporary_slots];

void write_quietly(int descriptor, const char* bytes, std::size_t size) {
  [[maybe_unused]] const ssize_t written = ::write(descriptor, bytes, size);
}

// The terminal mode is touched only in the foreground: a background job would be stopped.
void apply_keyboard_mode(const termios& mode) {
  const int descriptor = keyboard_descriptor;
  if (descriptor >= 0 && ::tcgetpgrp(descriptor) == ::getpgrp()) {
    ::tcsetattr(descriptor, TCSANOW, &mode);
  }
}

void hand_everything_back() {
  if (const int descriptor = speaker_descriptor; descriptor >= 0) {
    // The value stays 0, which the input device takes as the end of the tone.
    input_event silence{};
    silence.type = EV_SND;
    silence.code = SND_TONE;
    write_quietly(descriptor, reinterpret_cast<const char*>(&silence), sizeof silence);
  }
  if (const int descriptor = terminal_descriptor; descriptor >= 0) {
    write_quietly(descriptor, vt_restore_modes, sizeof vt_restore_modes - 1);
    if (const ScreenModel* screen = shown_screen; screen != nullptr) {
      char prompt[vt_prompt_sequence_capacity];
      write_quietly(descriptor, prompt, vt_prompt_sequence(*screen, terminal_rows, prompt));
    }
  }
  if (keyboard_descriptor >= 0) apply_keyboard_mode(found_mode);
}

void write_screen_log() {
  const ScreenModel* screen = shown_screen;
  const int descriptor = log_descriptor;
  if (screen == nullptr || descriptor < 0) return;
  // Static, to keep the whole screen's text off the stack a handler runs on.
  static char text[screen_text_capacity];
  write_quietly(descriptor, text, screen_as_text(*screen, log_utf8 != 0, "\n", text));
}

void take_over_again() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds are widened before the multiplication: 5 s and 20 ns become 5000000020.
  last_continued_ns.store(static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec);
  continued_since = 1;
  // A stop in the middle of a wait for a key comes back in the waiting mode, since
  // keyboard_waiting outlives the stop.
  if (keyboard_descriptor >= 0) apply_keyboard_mode(keyboard_waiting ? waiting_mode : running_mode);
  if (const int descriptor = terminal_descriptor; descriptor >= 0) {
    write_quietly(descriptor, vt_drawing_modes, sizeof vt_drawing_modes - 1);
  }
}

void remove_temporaries() {
  for (std::size_t slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot]) ::unlink(temporary_paths[slot]);
  }
}

// The signal again with its default action, from inside its own handler.
void raise_with_default_action(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  // A signal is held back while its own handler runs, so the raise would stay pending until the
  // handler returned. Unblocking it makes the default action happen inside the raise.
  sigset_t just_this{};
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
}

// The raise comes last because the default action ends the process. The parent then sees a death
// by this signal, not an ordinary exit.
void end_by_signal(int signal_number) {
  hand_everything_back();
  write_screen_log();
  remove_temporaries();
  raise_with_default_action(signal_number);
}

void handle(int signal_number, void (*handler)(int));

void stop_by_signal(int signal_number) {
  hand_everything_back();
  raise_with_default_action(signal_number);  // stops here until continued
  // The raise left the default action in place. Without this line a second Ctrl-Z would stop the
  // program with the terminal still in its drawing modes.
  handle(signal_number, stop_by_signal);
}

void continued(int) {
  take_over_again();
}

void handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // While a handler runs, its thread holds back all six signals, so a continue is handled only
  // after the stop handler has returned.
  for (int blocked : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT}) {
    sigaddset(&action.sa_mask, blocked);
  }
  action.sa_flags = SA_RESTART;
  ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

// The descriptor is stored last because it is what the handlers test: once it is set, the row
// count is already there.
void emergency_watch_terminal(int descriptor, int rows) {
  terminal_rows = rows;
  terminal_descriptor = descriptor;
}

void emergency_forget_terminal() {
  terminal_descriptor = -1;
}

void emergency_watch_screen(const ScreenModel* screen, int log_descriptor_to_use, bool utf8) {
  log_utf8 = utf8 ? 1 : 0;
  log_descriptor = log_descriptor_to_use;
  shown_screen = screen;
}

void emergency_forget_screen() {
  shown_screen = nullptr;
  log_descriptor = -1;
}

// Reading clears the flag, so several continues between two calls ask for one redraw.
bool emergency_take_continued() {
  if (!continued_since) return false;
  continued_since = 0;
  return true;
}

std::int64_t emergency_last_continued_ns() {
  return last_continued_ns.load();
}

void emergency_watch_keyboard(int descriptor, const termios& found, const termios& running,
                              const termios& waiting) {
  found_mode = found;
  running_mode = running;
  waiting_mode = waiting;
  keyboard_waiting = 0;
  // Set after the modes are copied, since a handler may apply one of them as soon as this is not
  // negative.
  keyboard_descriptor = descriptor;
  apply_keyboard_mode(running_mode);
}

void emergency_keyboard_waiting(bool waiting) {
  // Noted before the mode is applied, so that a continue arriving in between picks the new mode
  // too.
  keyboard_waiting = waiting ? 1 : 0;
  apply_keyboard_mode(waiting ? waiting_mode : running_mode);
}

void emergency_release_keyboard() {
  // A second release does nothing, so it cannot put the found mode over one set by someone else
  // since.
  if (keyboard_descriptor < 0) return;
  apply_keyboard_mode(found_mode);
  keyboard_descriptor = -1;
}

void emergency_watch_speaker(int descriptor) {
  speaker_descriptor = descriptor;
}

void emergency_add_temporary(const std::string& path) {
  // The slot must hold the closing NUL as well, so the longest path recorded has 4095 bytes.
  if (path.size() >= temporary_path_bytes) return;
  for (std::size_t slot = 0; slot < temporary_slots; ++slot) {
    if (!temporary_in_use[slot]) {
      // The path is copied before the slot is marked, so a handler does not unlink a half-copied
      // name.
      std::memcpy(temporary_paths[slot], path.c_str(), path.size() + 1);
      temporary_in_use[slot] = 1;
      return;
    }
  }
}

void emergency_forget_temporary(const std::string& path) {
  for (std::size_t slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot] && path == temporary_paths[slot]) temporary_in_use[slot] = 0;
  }
}

void install_signal_handlers() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) handle(signal_number, end_by_signal);
  handle(SIGTSTP, stop_by_signal);
  handle(SIGCONT, continued);
  // A file-size limit should fail the write (disk full), not kill the program.
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quilmar::posix
