#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "services/dos/screen_model.h"

// Everything the program must undo however it ends, kept as plain data that a signal handler
// may read at any moment, and the signal handlers that undo it.
namespace quilmar::posix {

// The terminal drawn on, of `rows` rows: on the way out it gets its attributes reset,
// auto-wrap back, and the cursor below what the screen shows.
void emergency_watch_terminal(int descriptor, int rows);
void emergency_forget_terminal();
// The screen shown, and where its log goes on the way out (-1: it is drawn, no log).
void emergency_watch_screen(const ScreenModel* screen, int log_descriptor, bool utf8);
void emergency_forget_screen();
// Whether the program was continued after a stop since the last call: the terminal then
// needs the whole screen again.
bool emergency_take_continued();
// When the program was last continued after a stop, on the monotonic clock; 0 when never.
std::int64_t emergency_last_continued_ns();

// The keyboard's terminal: its mode as found, while running and while waiting for a key.
void emergency_watch_keyboard(int descriptor, const termios& found, const termios& running,
                              const termios& waiting);
// Applies the running or the waiting mode (only while the program is in the foreground).
void emergency_keyboard_waiting(bool waiting);
// Puts the mode as found back and forgets the keyboard.
void emergency_release_keyboard();

// The PC speaker device, silenced on the way out.
void emergency_watch_speaker(int descriptor);

// Temporary output files, removed on the way out.
void emergency_add_temporary(const std::string& path);
void emergency_forget_temporary(const std::string& path);

// SIGINT, SIGTERM, SIGHUP and SIGQUIT give everything back, remove the temporary files and end
// the process by the same signal. A stop (Ctrl-Z) gives the terminal back too, and a continue
// takes it over again.
void install_signal_handlers();

}  // namespace quilmar::posix
