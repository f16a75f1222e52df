/*
 * Passes output bytes straight to DOS handle 1, and error bytes to handle 2 only after a device
 * query on it.
 */
#include "host/dos/standard_streams.h"

#include "host/dos/dos_interrupts.h"
#include "host/dos/runtime/runtime.h"

namespace quilmar::dos {
namespace {

constexpr std::uint16_t character_device = 0x80;
constexpr std::uint16_t console_input_or_output = 0x03;

}  // namespace

bool handle_is_console(int handle) {
  Registers registers;
  registers.ax = 0x4400;
  registers.bx = static_cast<std::uint16_t>(handle);
  interrupt_21h(registers);
  // For a file the low bits of DX hold its drive number, so they count only with bit 7 set:
  // 0x0003, a file on D:, is no console.
  return !registers.carry && (registers.dx & character_device) != 0 &&
         (registers.dx & console_input_or_output) != 0;
}

void StandardStreams::write_output(std::string_view bytes) {
  write_handle(1, bytes);
}

void StandardStreams::write_errors(std::string_view bytes) {
  if (!handle_is_console(2)) write_handle(2, bytes);
}

}  // namespace quilmar::dos
