/*
 * Keeps one current pointer per device, starting at the real object, and hands it out by reference
 * until a use_ call swaps it.
 */
#include "services/host_seams.h"

#include <unistd.h>

#include "services/host_tone_output.h"
#include "services/monotonic_clock.h"
#include "services/terminal_keyboard.h"

namespace quilmar {
namespace {

MonotonicClock real_clock;
// Its key wait listens only when keyboard_take_over was given this same descriptor; otherwise it
// sleeps to the deadline.
TerminalKeyboard real_keyboard(STDIN_FILENO);
HostToneOutput host_output;

// These pointers own nothing, so a fake must outlive its use here.
Clock* current_clock = &real_clock;
Keyboard* current_keyboard = &real_keyboard;
ToneOutput* current_output = &host_output;

}  // namespace

Clock& host_clock() {
  return *current_clock;
}
Keyboard& host_keyboard() {
  return *current_keyboard;
}
ToneOutput& host_tone_output() {
  return *current_output;
}

void use_clock(Clock* clock) {
  current_clock = clock != nullptr ? clock : &real_clock;
}
void use_keyboard(Keyboard* keyboard) {
  current_keyboard = keyboard != nullptr ? keyboard : &real_keyboard;
}
void use_tone_output(ToneOutput* output) {
  current_output = output != nullptr ? output : &host_output;
}

}  // namespace quilmar
