/*
 * Creates, writes and reads files by handle through int 21h, with the registers set afresh for
 * each call and the carry flag checked for failure.
 */
#pragma once

#include <string>
#include <string_view>

#include "host/dos/dos_interrupts.h"

// Whole files through int 21h, for the test programs.
namespace quilmar::dos::testing {

inline bool write_whole_file(const char* name, std::string_view bytes) {
  Registers registers;
  registers.ax = 0x3C00;  // create or truncate
  registers.dx = near_offset(name);
  interrupt_21h(registers);
  if (registers.carry) return false;
  const std::uint16_t handle = registers.ax;
  // The handle is saved first because the reset, like the next call's result, overwrites AX.
  registers = Registers();
  registers.ax = 0x4000;
  registers.bx = handle;
  registers.cx = static_cast<std::uint16_t>(bytes.size());
  registers.dx = near_offset(bytes.data());
  interrupt_21h(registers);
  // On a full disk DOS leaves carry clear and returns a smaller count in AX, so both are checked.
  // The handle is closed either way.
  const bool written = !registers.carry && registers.ax == bytes.size();
  registers = Registers();
  registers.ax = 0x3E00;
  registers.bx = handle;
  interrupt_21h(registers);
  return written;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string read_whole_file(const char* name) {
  std::string bytes;
  Registers registers;
  registers.ax = 0x3D00;
  registers.dx = near_offset(name);
  interrupt_21h(registers);
  if (registers.carry) return bytes;
  const std::uint16_t handle = registers.ax;
  char buffer[512];
  for (;;) {
    registers = Registers();
    registers.ax = 0x3F00;
    registers.bx = handle;
    registers.cx = sizeof buffer;
    registers.dx = near_offset(buffer);
    interrupt_21h(registers);
    if (registers.carry || registers.ax == 0) break;
    bytes.append(buffer, registers.ax);
  }
  registers = Registers();
  registers.ax = 0x3E00;
  registers.bx = handle;
  interrupt_21h(registers);
  return bytes;
}

}  // namespace quilmar::dos::testing
