// NUMBERS.EXE: text_to_number on DOS, for the number table of the DOS tests. Each line of
// NUMBERS.IN (CR LF ends) gives one record in NUMBERS.OUT: "=" and the double's eight bytes
// (little-endian), or "!" and the code of the failure it raised.
#include <cstdlib>
#include <cstring>

#include "dos_file.h"
#include "services/dos/dos_error.h"
#include "services/dos/text_to_number.h"

using namespace quilmar;

namespace {

std::string output;
std::string remaining_lines;

[[noreturn]] void convert_next_lines();

// A failure raised by a conversion is its record; the table goes on with the next line.
void record_failure(const Failure& failure) {
  output.push_back('!');
  output.push_back(static_cast<char>(code_number(failure.code)));
  convert_next_lines();
}

[[noreturn]] void convert_next_lines() {
  while (!remaining_lines.empty()) {
    const std::size_t end = remaining_lines.find("\r\n");
    const std::string line = remaining_lines.substr(0, end);
    remaining_lines.erase(0, end == std::string::npos ? std::string::npos : end + 2);
    const double value = text_to_number(line);
    char bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    output.push_back('=');
    output.append(bytes, sizeof bytes);
  }
  std::exit(dos::testing::write_whole_file("NUMBERS.OUT", output) ? 0 : 1);
}

}  // namespace

extern "C" void (*dos_init_array_start[])();
extern "C" void (*dos_init_array_end[])();

extern "C" [[noreturn]] void dos_main() {
  for (auto* constructor = dos_init_array_start; constructor != dos_init_array_end; ++constructor) {
    (*constructor)();
  }
  install_failure_hand_over(record_failure);
  remaining_lines = dos::testing::read_whole_file("NUMBERS.IN");
  convert_next_lines();
}
