#include "host/windows/emergency.h"

#include <atomic>
#include <cstring>

#include "host/terminal_and_card/screen_text.h"
#include "host/windows/winmm.h"
#include "services/dos/prompt_row.h"

namespace quilmar::windows {
namespace {

// How long the handler waits for a step in progress: well inside the 5 seconds Windows gives it
// after the window is closed.
constexpr ULONGLONG step_wait_ms = 2000;
// Every drop file a run writes (DOOR.SYS and six more at most) is complete under its temporary
// name before the first is put in place: one entry for each.
constexpr std::size_t temporary_slots = 7;

struct Emergency {
  SRWLOCK step = SRWLOCK_INIT;
  bool in_step = false;  // the program's thread alone
  std::atomic<bool> ending{false};
  HANDLE console = nullptr;
  WORD attributes = 0x07;
  SHORT top = 0;
  int rows = 25;
  ScreenModel shown;
  bool screen_shown = false;
  HANDLE log = nullptr;
  bool log_utf8 = false;
  HWAVEOUT sound = nullptr;
  TemporaryFile temporaries[temporary_slots];
};

// Plain data with nothing to destroy: the handler may run while the process ends.
constinit Emergency state;

[[noreturn]] void stop_here() {
  for (;;) ::Sleep(INFINITE);
}

bool copy_path(char (&to)[MAX_PATH], const char* from) {
  const std::size_t length = std::strlen(from);
  if (length >= MAX_PATH) return false;
  std::memcpy(to, from, length + 1);
  return true;
}

bool is_missing(const char* path) {
  return ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES &&
         ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

// A temporary's handle, still open. The test build ends the run with STATUS_INVALID_HANDLE where
// it is not (a handle closed twice), as Windows does where handle checks are strict.
void close_temporary_handle(HANDLE file) {
  [[maybe_unused]] const BOOL closed = ::CloseHandle(file);
#if QUILMAR_TEST_POINTS
  if (!closed) ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_INVALID_HANDLE));
#endif
}

void write_log() {
  static char text[screen_text_capacity];
  const std::size_t length = screen_as_text(state.shown, state.log_utf8, "\r\n", text);
  DWORD written = 0;
  ::WriteFile(state.log, text, static_cast<DWORD>(length), &written, nullptr);
}

BOOL WINAPI on_control(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  // A second event while the first is handled: the first ends the run.
  if (state.ending.exchange(true)) stop_here();
  // The step in progress ends first; one that hangs (a drive that stopped answering) is waited
  // for only so long, and what can be undone is undone all the same. The lock is never given
  // back: no step begins again.
  const ULONGLONG deadline = ::GetTickCount64() + step_wait_ms;
  while (!::TryAcquireSRWLockExclusive(&state.step) && ::GetTickCount64() < deadline) {
    ::Sleep(1);
  }
  for (TemporaryFile& temporary : state.temporaries) {
    if (!temporary.in_use) continue;
    if (temporary.file != nullptr) close_temporary_handle(temporary.file);
    temporary.file = nullptr;
    remove_temporary(temporary);
    put_back_replaced(temporary);
  }
  // A sound device is open only once winmm is loaded.
  if (state.sound != nullptr) winmm()->reset(state.sound);
  if (state.console != nullptr) {
    ::SetConsoleTextAttribute(state.console, state.attributes);
    if (state.screen_shown) {
      hand_back_prompt_rows(state.console, state.shown, state.top, state.rows, state.attributes);
    }
  }
  if (state.log != nullptr && state.screen_shown) write_log();
  // Not ExitProcess, which would run the DLLs' detach code with the program's thread stopped
  // wherever it is.
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return TRUE;
}

}  // namespace

void emergency_begin_step() {
  ::AcquireSRWLockExclusive(&state.step);
  if (state.ending) {
    ::ReleaseSRWLockExclusive(&state.step);  // for a handler still waiting for it
    stop_here();
  }
  state.in_step = true;
}

void emergency_end_step() {
  state.in_step = false;
  ::ReleaseSRWLockExclusive(&state.step);
  // The handler waits for this step: what follows it would run alongside the undoing.
  if (state.ending) stop_here();
}

bool emergency_in_step() {
  return state.in_step;
}

bool emergency_run_ending() {
  return state.ending;
}

void hand_back_prompt_rows(HANDLE console, const ScreenModel& screen, SHORT top, int rows,
                           WORD attributes) {
  const PromptRow prompt = prompt_row(screen, rows);
  if (prompt.row == 0) return;
  ::SetConsoleCursorPosition(console, COORD{0, static_cast<SHORT>(top + prompt.row - 1)});
  DWORD done = 0;
  if (prompt.scroll) ::WriteConsoleW(console, L"\n", 1, &done, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(console, &info)) return;
  // From the prompt's row to the window's last, whole rows, in the console's own colours.
  const COORD from{0, info.dwCursorPosition.Y};
  const auto count = static_cast<DWORD>(info.srWindow.Bottom - info.dwCursorPosition.Y + 1) *
                     static_cast<DWORD>(info.dwSize.X);
  ::FillConsoleOutputCharacterW(console, L' ', count, from, &done);
  ::FillConsoleOutputAttribute(console, attributes, count, from, &done);
  ::SetConsoleCursorPosition(console, COORD{info.srWindow.Left, info.dwCursorPosition.Y});
}

void emergency_watch_console(HANDLE console, WORD attributes, SHORT top, int rows) {
  emergency_begin_step();
  state.console = console;
  state.attributes = attributes;
  state.top = top;
  state.rows = rows;
  emergency_end_step();
}

void emergency_forget_console() {
  emergency_begin_step();
  state.console = nullptr;
  emergency_end_step();
}

void emergency_watch_sound(HWAVEOUT device) {
  emergency_begin_step();
  state.sound = device;
  emergency_end_step();
}

void emergency_log_screen(const ScreenModel* screen, HANDLE log, bool utf8) {
  emergency_begin_step();
  state.screen_shown = screen != nullptr;
  if (screen != nullptr) state.shown = *screen;
  state.log = screen != nullptr ? log : nullptr;
  state.log_utf8 = utf8;
  emergency_end_step();
}

void emergency_screen_shown(const ScreenModel& screen) {
  state.shown = screen;
  state.screen_shown = true;
}

void emergency_forget_screen() {
  state.screen_shown = false;
}

TemporaryFile* emergency_add_temporary(const char* path, const char* target, const char* backup) {
  for (TemporaryFile& temporary : state.temporaries) {
    if (temporary.in_use) continue;
    temporary = TemporaryFile();
    if (!copy_path(temporary.path, path) || !copy_path(temporary.target, target) ||
        !copy_path(temporary.backup, backup)) {
      return nullptr;
    }
    temporary.in_use = true;
    return &temporary;
  }
  return nullptr;
}

TemporaryFile* emergency_find_temporary(const char* path) {
  for (TemporaryFile& temporary : state.temporaries) {
    if (temporary.in_use && std::strcmp(temporary.path, path) == 0) return &temporary;
  }
  return nullptr;
}

void emergency_forget_temporary(const char* path) {
  if (TemporaryFile* temporary = emergency_find_temporary(path)) temporary->in_use = false;
}

void put_back_replaced(TemporaryFile& temporary) {
  if (!temporary.replacing) return;
  temporary.replacing = false;
  // ReplaceFile moves the old file to the backup name before it moves the new one in: where it
  // got no further, the old file goes back.
  if (is_missing(temporary.target)) {
    ::MoveFileExA(temporary.backup, temporary.target, MOVEFILE_WRITE_THROUGH);
  } else {
    ::DeleteFileA(temporary.backup);
  }
}

void remove_temporary(const TemporaryFile& temporary) {
  ::DeleteFileA(temporary.path);
}

void install_control_handler() {
  ::SetConsoleCtrlHandler(on_control, TRUE);
}

}  // namespace quilmar::windows
