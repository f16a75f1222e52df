#include "host/windows/emergency.h"

#include <mutex>
#include <vector>

#include "host/terminal_and_card/screen_text.h"
#include "host/windows/winmm.h"
#include "services/dos/prompt_row.h"

namespace quilmar::windows {
namespace {

struct Emergency {
  std::mutex lock;
  HANDLE console = nullptr;
  WORD attributes = 0x07;
  SHORT top = 0;
  int rows = 25;
  const ScreenModel* screen = nullptr;
  HANDLE log = nullptr;
  bool log_utf8 = false;
  HWAVEOUT sound = nullptr;
  std::vector<std::string> temporaries;
};

Emergency& emergency() {
  static Emergency state;
  return state;
}

BOOL WINAPI on_control(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  Emergency& state = emergency();
  {
    std::lock_guard guard(state.lock);
    // A sound device is open only once winmm is loaded.
    if (state.sound != nullptr) winmm()->reset(state.sound);
    if (state.console != nullptr) {
      ::SetConsoleTextAttribute(state.console, state.attributes);
      if (state.screen != nullptr) {
        hand_back_prompt_rows(state.console, *state.screen, state.top, state.rows,
                              state.attributes);
      }
    }
    for (const std::string& path : state.temporaries) ::DeleteFileA(path.c_str());
    if (state.screen != nullptr && state.log != nullptr) {
      static char text[screen_text_capacity];
      const std::size_t length = screen_as_text(*state.screen, state.log_utf8, "\r\n", text);
      DWORD written = 0;
      ::WriteFile(state.log, text, static_cast<DWORD>(length), &written, nullptr);
    }
  }
  ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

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
  std::lock_guard guard(emergency().lock);
  emergency().console = console;
  emergency().attributes = attributes;
  emergency().top = top;
  emergency().rows = rows;
}

void emergency_forget_console() {
  std::lock_guard guard(emergency().lock);
  emergency().console = nullptr;
}

void emergency_watch_screen(const ScreenModel* screen, HANDLE log, bool utf8) {
  std::lock_guard guard(emergency().lock);
  emergency().screen = screen;
  emergency().log = log;
  emergency().log_utf8 = utf8;
}

void emergency_forget_screen() {
  std::lock_guard guard(emergency().lock);
  emergency().screen = nullptr;
  emergency().log = nullptr;
}

void emergency_watch_sound(HWAVEOUT device) {
  std::lock_guard guard(emergency().lock);
  emergency().sound = device;
}

void emergency_add_temporary(const std::string& path) {
  std::lock_guard guard(emergency().lock);
  emergency().temporaries.push_back(path);
}

void emergency_forget_temporary(const std::string& path) {
  std::lock_guard guard(emergency().lock);
  auto& paths = emergency().temporaries;
  for (auto it = paths.begin(); it != paths.end(); ++it) {
    if (*it == path) {
      paths.erase(it);
      return;
    }
  }
}

void install_control_handler() {
  ::SetConsoleCtrlHandler(on_control, TRUE);
}

}  // namespace quilmar::windows
