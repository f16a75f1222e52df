#pragma once

#include <cstdint>
#include <string>

// The firmware's and DOS's software interrupts, called with the registers they take. DS is the
// program's data segment throughout; ES is loaded from `es` for the call and read back after.
namespace quilmar::dos {

struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  std::uint16_t si = 0;
  std::uint16_t di = 0;
  std::uint16_t es = 0;  // 0: the data segment
  bool carry = false;    // DOS's failure flag; AX then holds the error code
};

void interrupt_21h(Registers& registers);
void interrupt_10h(Registers& registers);
void interrupt_16h(Registers& registers);

// The offset of a near pointer into the data segment, for a register.
inline std::uint16_t near_offset(const void* pointer) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// An int 21h call on a path (DS:DX), with CX given, that answers in AX and the carry.
Registers path_call(std::uint16_t function, const std::string& path, std::uint16_t cx = 0);

// The data segment and the code segment the program runs in.
std::uint16_t data_segment();
std::uint16_t code_segment();

}  // namespace quilmar::dos

namespace quilmar::dos {

// DOS's extended error code for the last failed call (int 21h function 59h, DOS 3.0+): the
// real cause behind 83, a critical error failed by the int 24h handler.
std::uint16_t extended_error();

}  // namespace quilmar::dos
