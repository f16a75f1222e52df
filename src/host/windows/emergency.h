#pragma once

#include <windows.h>

#include "services/dos/screen_model.h"

// What the program must undo however it ends, and the console control handler that undoes it
// on Ctrl+C, Ctrl+Break, the closing of the window, a logoff and a shutdown. The handler runs
// on a thread of its own while the program goes on, so what it undoes is changed only in steps
// it never cuts in two.
namespace quilmar::windows {

// A step: the few system calls that create, commit or discard a temporary file, show the
// screen or write a stream, with what the handler must know of them. The handler waits for a
// step in progress (2 seconds at most, then it ends the run anyway) and lets nothing run after
// it: once the run is ending, emergency_begin_step never returns, nor does emergency_end_step,
// and the handler ends the process. Nothing in a step raises or allocates, and every path
// through it ends with emergency_end_step.
void emergency_begin_step();
void emergency_end_step();
// Whether a control event has begun to end the run.
bool emergency_run_ending();
// Whether the program is inside a step (for the test build's pause points).
bool emergency_in_step();

// Each of these is a step of its own.
// The console drawn on: on the way out its attributes go back to `attributes` and the cursor
// below what the screen shows, in a window of `rows` rows from `top`.
void emergency_watch_console(HANDLE console, WORD attributes, SHORT top, int rows);
void emergency_forget_console();
// The sound device, silenced on the way out (nullptr: none).
void emergency_watch_sound(HWAVEOUT device);
// The screen whose log goes to `log` on the way out, in UTF-8 or not, as it stands now
// (nullptr: no log).
void emergency_log_screen(const ScreenModel* screen, HANDLE log, bool utf8);

// Inside a step: the screen as just shown, below which the way out puts the cursor; forgotten.
void emergency_screen_shown(const ScreenModel& screen);
void emergency_forget_screen();

// A temporary output file as the way out undoes it: `file`, its handle while it is open
// (nullptr: closed), closed and the file removed; and while a commit may have moved the file it
// replaces, `target`, to `backup` (`replacing`), that put back under its name where nothing
// stands there, removed otherwise.
struct TemporaryFile {
  bool in_use = false;
  char path[MAX_PATH] = {};
  HANDLE file = nullptr;
  char target[MAX_PATH] = {};
  char backup[MAX_PATH] = {};
  bool replacing = false;
};

// Inside a step: a new temporary file's entry, nothing when every entry is in use or a path is
// longer than a Win32 path (a file the way out could not undo is not made); the entry of one;
// forgetting one.
TemporaryFile* emergency_add_temporary(const char* path, const char* target, const char* backup);
TemporaryFile* emergency_find_temporary(const char* path);
void emergency_forget_temporary(const char* path);
// Inside a step, the way out's undoing in two halves, for the program's own failures: the
// replaced file put back or its backup removed, when `replacing`; the file removed, once its
// handle is closed.
void put_back_replaced(TemporaryFile& temporary);
void remove_temporary(const TemporaryFile& temporary);

// The cursor to the prompt's row below the screen (see prompt_row) in a window of `rows` rows
// from `top`, and from there down the window cleared in `attributes`, the console's own.
void hand_back_prompt_rows(HANDLE console, const ScreenModel& screen, SHORT top, int rows,
                           WORD attributes);

// Ctrl+C, Ctrl+Break, closing the window, a logoff and a shutdown: once a step in progress has
// ended, the temporary files are removed (the file a commit replaces put back), the sound
// silenced, the console restored and the log written, and the process ends with
// STATUS_CONTROL_C_EXIT.
void install_control_handler();

}  // namespace quilmar::windows
