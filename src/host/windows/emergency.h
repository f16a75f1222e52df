#pragma once

#include <windows.h>

#include <string>

#include "services/dos/screen_model.h"

// What the program must undo however it ends, and the console control handler that undoes it
// on Ctrl+C, Ctrl+Break and the closing of the window. The handler runs on a thread of its
// own, so everything here is guarded by one lock.
namespace quilmar::windows {

// The console drawn on: on the way out its attributes go back to `attributes` and the cursor
// below what the screen shows, in a window of `rows` rows from `top`.
void emergency_watch_console(HANDLE console, WORD attributes, SHORT top, int rows);
void emergency_forget_console();
// The screen shown, and where its log goes on the way out, in UTF-8 or not (nullptr: it is
// drawn, no log).
void emergency_watch_screen(const ScreenModel* screen, HANDLE log, bool utf8);
void emergency_forget_screen();
// The sound device, silenced on the way out.
void emergency_watch_sound(HWAVEOUT device);
// Temporary output files, removed on the way out.
void emergency_add_temporary(const std::string& path);
void emergency_forget_temporary(const std::string& path);

// The cursor to the prompt's row below the screen (see prompt_row) in a window of `rows` rows
// from `top`, and from there down the window cleared in `attributes`, the console's own.
void hand_back_prompt_rows(HANDLE console, const ScreenModel& screen, SHORT top, int rows,
                           WORD attributes);

// Ctrl+C, Ctrl+Break and closing the window restore the console, silence the sound, remove the
// temporary files, write the log, and end the process with STATUS_CONTROL_C_EXIT.
void install_control_handler();

}  // namespace quilmar::windows
