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

// Each write a step: a Ctrl+C never cuts the log or the report line in two.
void StandardStreams::write_output(std::string_view bytes) {
  emergency_begin_step();
  write_all(::GetStdHandle(STD_OUTPUT_HANDLE), bytes);
  emergency_end_step();
}

void StandardStreams::write_errors(std::string_view bytes) {
  emergency_begin_step();
  write_all(::GetStdHandle(STD_ERROR_HANDLE), bytes);
  emergency_end_step();
}

// The screen as it stands at each present, copied: the handler writes the log from a copy that
// nothing changes while it does.
void StandardStreams::log_on_the_way_out(const ScreenModel* screen, bool utf8) {
  emergency_log_screen(screen, ::GetStdHandle(STD_OUTPUT_HANDLE), utf8);
}

}  // namespace quilmar::windows
