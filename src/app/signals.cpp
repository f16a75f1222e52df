/*
 * Hands speaker, console and keyboard back when a signal ends or stops the process, and takes
 * keyboard and console over again on a continue. The ending and stopping handlers then raise the
 * same signal with its default action, so the parent process sees the real cause.
 */
#include "app/signals.h"

#include <signal.h>

#include "services/console.h"
#include "services/files.h"
#include "services/host_tone_output.h"
#include "services/terminal_keyboard.h"

namespace quilmar {
namespace {

void hand_everything_back_now() {
  tone_output_silence_now();
  console_hand_back_now();
  keyboard_hand_back_now();
}

// The signal again with its default action, from inside its own handler.
void raise_with_default_action(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  // A signal is blocked while its own handler runs; unless unblocked, the raise would stay pending
  // until the handler returned.
  sigset_t just_this{};
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
}

void end_by_signal(int signal_number) {
  hand_everything_back_now();
  file_remove_temporaries_now();
  raise_with_default_action(signal_number);
}

void stop_by_signal(int signal_number) {
  hand_everything_back_now();
  raise_with_default_action(signal_number);  // stops here until continued
  // The raise left the default action installed, with which the next Ctrl-Z would stop the process
  // without handing the terminal back.
  struct sigaction again {};
  again.sa_handler = stop_by_signal;
  sigemptyset(&again.sa_mask);
  ::sigaction(signal_number, &again, nullptr);
}

void continued(int) {
  keyboard_take_over_again_now();
  console_take_over_again_now();
}

void handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // The other handled signals wait while this handler runs.
  for (int blocked : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT}) {
    sigaddset(&action.sa_mask, blocked);
  }
  action.sa_flags = SA_RESTART;
  ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) handle(signal_number, end_by_signal);
  handle(SIGTSTP, stop_by_signal);
  handle(SIGCONT, continued);
  // A file-size limit should fail the write (disk full), not kill the program.
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quilmar
