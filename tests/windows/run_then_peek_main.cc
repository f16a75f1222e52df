// Runs a program on this console and, once it has ended, says which keys are still waiting in
// the console's input buffer: run_then_peek REPORT [--press MARK KEY] PROGRAM [ARGUMENT...].
// With --press, once the file MARK exists, it presses KEY (a virtual-key code) on the console:
// its key-down and key-up events go into the console's input, as the console queues them for a
// key that no terminal sends (Shift or Ctrl alone). The key-down events left go into the file
// REPORT, each as its character, or as [KEY] for a key without one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

DWORD control_state_of(WORD key) {
  if (key == VK_SHIFT) return SHIFT_PRESSED;
  if (key == VK_CONTROL) return LEFT_CTRL_PRESSED;
  return 0;
}

void press(WORD key) {
  INPUT_RECORD events[2] = {};
  for (int index = 0; index < 2; ++index) {
    KEY_EVENT_RECORD& event = events[index].Event.KeyEvent;
    events[index].EventType = KEY_EVENT;
    event.bKeyDown = index == 0;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = key;
    event.wVirtualScanCode = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    event.dwControlKeyState = index == 0 ? control_state_of(key) : 0;
  }
  DWORD written = 0;
  ::WriteConsoleInputW(::GetStdHandle(STD_INPUT_HANDLE), events, 2, &written);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int program = 2;
  const char* mark = nullptr;
  WORD key = 0;
  if (std::strcmp(argv[2], "--press") == 0) {
    if (argc < 6) return 2;
    mark = argv[3];
    key = static_cast<WORD>(std::strtoul(argv[4], nullptr, 10));
    program = 5;
  }
  std::string command;
  for (int index = program; index < argc; ++index) {
    if (index > program) command += ' ';
    command += std::string("\"") + argv[index] + "\"";
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return 3;
  }
  if (mark != nullptr) {
    while (::GetFileAttributesA(mark) == INVALID_FILE_ATTRIBUTES) {
      if (::WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) break;
    }
    if (::WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) press(key);
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  INPUT_RECORD events[64];
  DWORD count = 0;
  ::PeekConsoleInputW(::GetStdHandle(STD_INPUT_HANDLE), events, 64, &count);
  std::string keys;
  for (DWORD index = 0; index < count; ++index) {
    if (events[index].EventType == KEY_EVENT && events[index].Event.KeyEvent.bKeyDown) {
      const KEY_EVENT_RECORD& event = events[index].Event.KeyEvent;
      if (event.uChar.AsciiChar != 0) {
        keys += static_cast<char>(event.uChar.AsciiChar);
      } else {
        keys += "[" + std::to_string(event.wVirtualKeyCode) + "]";
      }
    }
  }
  if (FILE* report = std::fopen(argv[1], "wb")) {
    std::fputs(keys.c_str(), report);
    std::fclose(report);
  }
  return static_cast<int>(status);
}
