#include "host/dos/dos_interrupts.h"

// Set by the int 24h handler (break_handlers.S): a critical error met during the last call, and
// the device's error code it came with (DI's low byte).
extern "C" volatile std::uint8_t dos_critical_error_noted;
extern "C" volatile std::uint16_t dos_critical_error_code;

volatile std::uint8_t dos_critical_error_noted = 0;
volatile std::uint16_t dos_critical_error_code = 0;

namespace quilmar::dos {
namespace {

// DOS's extended error codes 19 to 31 are the critical errors' device codes 0 to 12.
constexpr std::uint16_t first_critical_error_code = 19;

// One call with every general register in and out as 32 bits (DOS and the firmware may change
// the upper halves) and ES loaded for the call.
template <int number>
void call_interrupt(Registers& registers) {
  std::uint32_t ax = registers.ax, bx = registers.bx, cx = registers.cx, dx = registers.dx;
  std::uint32_t si = registers.si, di = registers.di;
  std::uint16_t es = registers.es == 0 ? data_segment() : registers.es;
  bool carry;
  asm volatile(
      "push %%es\n\t"
      "mov %[es], %%es\n\t"
      "int %[number]\n\t"
      "mov %%es, %[es]\n\t"
      "pop %%es"
      : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "+S"(si), "+D"(di), [es] "+m"(es), "=@ccc"(carry)
      : [number] "i"(number)
      : "memory", "cc");
  registers = {static_cast<std::uint16_t>(ax),
               static_cast<std::uint16_t>(bx),
               static_cast<std::uint16_t>(cx),
               static_cast<std::uint16_t>(dx),
               static_cast<std::uint16_t>(si),
               static_cast<std::uint16_t>(di),
               es,
               carry};
}

}  // namespace

// A call during which a critical error was met fails with the device's error, whatever DOS
// answers after the handler's Fail: 83, the code of another error, or success.
void interrupt_21h(Registers& registers) {
  dos_critical_error_noted = 0;
  call_interrupt<0x21>(registers);
  if (dos_critical_error_noted) {
    registers.carry = true;
    registers.ax = first_critical_error_code + (dos_critical_error_code & 0xFF);
  }
}

void interrupt_10h(Registers& registers) {
  call_interrupt<0x10>(registers);
}

void interrupt_16h(Registers& registers) {
  call_interrupt<0x16>(registers);
}

std::uint16_t data_segment() {
  std::uint16_t segment;
  asm("mov %%ds, %0" : "=r"(segment));
  return segment;
}

std::uint16_t code_segment() {
  std::uint16_t segment;
  asm("mov %%cs, %0" : "=r"(segment));
  return segment;
}

Registers path_call(std::uint16_t function, const std::string& path, std::uint16_t cx) {
  Registers registers;
  registers.ax = function;
  registers.cx = cx;
  registers.dx = near_offset(path.c_str());
  interrupt_21h(registers);
  return registers;
}

}  // namespace quilmar::dos

namespace quilmar::dos {

std::uint16_t extended_error() {
  // Function 59h changes DS, ES and BP besides the registers it answers in.
  std::uint32_t ax = 0x5900, bx = 0, cx, dx, si, di;
  asm volatile(
      "push %%ds\n\t"
      "push %%es\n\t"
      "push %%ebp\n\t"
      "int $0x21\n\t"
      "pop %%ebp\n\t"
      "pop %%es\n\t"
      "pop %%ds"
      : "+a"(ax), "+b"(bx), "=c"(cx), "=d"(dx), "=S"(si), "=D"(di)
      :
      : "memory", "cc");
  return static_cast<std::uint16_t>(ax);
}

}  // namespace quilmar::dos
