#include "host/windows/standard_streams.h"

#include <windows.h>

#include "host/windows/emergency.h"

namespace quilmar::windows {
namespace {

void write_all(HANDLE output, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (output == nullptr || output == INVALID_HANDLE_VALUE ||
        !::WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;  // nowhere left to write it (a service has no streams at all)
    }
    bytes.remove_prefix(written);
  }
}

}  // namespace

void StandardStreams::write_output(std::string_view bytes) {
  write_all(::GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

void StandardStreams::write_errors(std::string_view bytes) {
  write_all(::GetStdHandle(STD_ERROR_HANDLE), bytes);
}

void StandardStreams::log_on_the_way_out(const ScreenModel* screen, bool utf8) {
  if (screen != nullptr) {
    emergency_watch_screen(screen, ::GetStdHandle(STD_OUTPUT_HANDLE), utf8);
  } else {
    emergency_forget_screen();
  }
}

}  // namespace quilmar::windows
