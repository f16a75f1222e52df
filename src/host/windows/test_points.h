#pragma once

#include <windows.h>

// What a test build alone (QUILMAR_TEST_POINTS, tests/quilmar_test_points.exe) adds to the
// Windows host, so that its tests can put a Ctrl+C at a point of their choosing and make
// ReplaceFile fail as it can fail on Windows. The shipped program has none of it.
namespace quilmar::windows {

#if QUILMAR_TEST_POINTS
// When QUILMAR_PAUSE_AT names `point` ("point", or "point#N" for the N-th time the run reaches
// it, as in the replacement of each of several files): creates the file QUILMAR_PAUSED_MARKER
// names, then waits there until a control event has begun to end the run, and goes on as it
// would have had the event come at this point (the handler runs on a thread of its own): inside a
// step, which the handler waits for, to the step's end; outside one, never, as if the handler ran
// first. With QUILMAR_PAUSE_STUCK set it never goes on: a step that hangs.
void test_pause(const char* point);
// When QUILMAR_MARK_AT names `point`: creates the file QUILMAR_MARK_FILE names and goes on, so
// that a test sees the program reach it.
void test_mark(const char* point);
// ReplaceFileA; when QUILMAR_REPLACE_FILE_FAILS holds one of its partial failures (1175
// ERROR_UNABLE_TO_REMOVE_REPLACED, 1176 ERROR_UNABLE_TO_MOVE_REPLACEMENT, 1177
// ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) and `replaced` exists, that failure, after doing to the
// files what Windows does in that case.
BOOL test_replace_file(const char* replaced, const char* replacement, const char* backup);
// WriteFile; when QUILMAR_WRITE_FAILS holds a Win32 error (112 ERROR_DISK_FULL, ...), that
// failure, with nothing written.
BOOL test_write_file(HANDLE file, const void* bytes, DWORD size, DWORD* written);
#else
inline void test_pause(const char*) {}
inline void test_mark(const char*) {}
#endif

}  // namespace quilmar::windows
