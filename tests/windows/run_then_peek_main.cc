// Runs a program on this console and, once it has ended, says which keys are still waiting in
// the console's input buffer: run_then_peek REPORT PROGRAM [ARGUMENT...]. The characters of the
// key-down events left go into the file REPORT.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string command;
  for (int index = 2; index < argc; ++index) {
    if (index > 2) command += ' ';
    command += std::string("\"") + argv[index] + "\"";
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return 3;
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
      keys += static_cast<char>(events[index].Event.KeyEvent.uChar.AsciiChar);
    }
  }
  if (FILE* report = std::fopen(argv[1], "wb")) {
    std::fputs(keys.c_str(), report);
    std::fclose(report);
  }
  return static_cast<int>(status);
}
