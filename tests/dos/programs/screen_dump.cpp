// SCRDUMP.EXE [FILE]: the text screen as the last program left it, for the DOS tests. FILE
// (SCREEN.BIN when none is given) gets the 2000 cells of the active page (character,
// attribute), then the cursor's row and column (0-based), as the BIOS has them.
#include <cstdlib>

#include "dos_file.h"
#include "host/dos/far_memory.h"

using namespace quilmar::dos;

extern "C" const std::uint16_t dos_psp_segment;

namespace {

// The file named on the command line (PSP:81h), else SCREEN.BIN.
std::string output_name() {
  std::string name;
  for (std::uint16_t offset = 0x81; offset < 0x100; ++offset) {
    const char byte = static_cast<char>(far_read_8(dos_psp_segment, offset));
    if (byte == '\r') break;
    if (byte != ' ') name.push_back(byte);
  }
  return name.empty() ? "SCREEN.BIN" : name;
}

}  // namespace

extern "C" [[noreturn]] void dos_main() {
  const bool monochrome = (far_read_16(bios_data_segment, 0x63) & 0xFF) == 0xB4;
  const std::uint16_t segment = monochrome ? 0xB000 : 0xB800;
  const std::uint16_t page_start = far_read_16(bios_data_segment, 0x4E);
  static char screen[4002];
  for (std::uint16_t offset = 0; offset < 4000; offset += 2) {
    const std::uint16_t cell =
        far_read_16(segment, static_cast<std::uint16_t>(page_start + offset));
    screen[offset] = static_cast<char>(cell & 0xFF);
    screen[offset + 1] = static_cast<char>(cell >> 8);
  }
  Registers registers;
  registers.ax = 0x0300;
  registers.bx = static_cast<std::uint16_t>(far_read_8(bios_data_segment, 0x62) << 8);
  interrupt_10h(registers);
  screen[4000] = static_cast<char>(registers.dx >> 8);
  screen[4001] = static_cast<char>(registers.dx & 0xFF);
  std::exit(
      testing::write_whole_file(output_name().c_str(), std::string_view(screen, sizeof screen))
          ? 0
          : 1);
}
