// The few C library functions the program and the C++ library's headers call, for a
// freestanding build (the memory and string basics are in c_memory.cpp): strtol (std::stoi),
// nearbyint, and the way out (exit, abort, atexit).
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "host/dos/dos_interrupts.h"
#include "host/dos/runtime/runtime.h"

namespace quilmar::dos {
namespace {

int error_number = 0;

// What must be given back before the process ends (the speaker, the interrupt vectors), in
// the reverse order of registration.
constexpr int exit_hook_capacity = 4;
void (*exit_hooks[exit_hook_capacity])() = {};
int exit_hook_count = 0;

[[noreturn]] void terminate_process(int status) {
  Registers registers;
  registers.ax = static_cast<std::uint16_t>(0x4C00 | (status & 0xFF));
  interrupt_21h(registers);
  __builtin_unreachable();
}

}  // namespace

bool write_handle(int handle, std::string_view bytes) {
  Registers registers;
  registers.ax = 0x4000;
  registers.bx = static_cast<std::uint16_t>(handle);
  registers.cx = static_cast<std::uint16_t>(bytes.size());
  registers.dx = near_offset(bytes.data());
  interrupt_21h(registers);
  return !registers.carry && registers.ax == bytes.size();
}

void fail_unreportably(std::string_view line) {
  write_handle(2, "\r\n");
  write_handle(2, line);
  write_handle(2, "\r\n");
  std::exit(255);
}

}  // namespace quilmar::dos

using quilmar::dos::Registers;

extern "C" {

int* __errno_location() {
  return &quilmar::dos::error_number;
}

// Decimal, and the other bases std::stoi may ask for; ERANGE beyond a long.
long strtol(const char* text, char** end, int base) {
  const char* at = text;
  while (*at == ' ' || (*at >= '\t' && *at <= '\r')) ++at;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  if ((base == 0 || base == 16) && at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
    at += 2;
    base = 16;
  } else if (base == 0) {
    base = at[0] == '0' ? 8 : 10;
  }
  unsigned long magnitude = 0;
  bool overflow = false;
  const char* digits_start = at;
  for (;; ++at) {
    int digit;
    if (*at >= '0' && *at <= '9') {
      digit = *at - '0';
    } else if ((*at | 0x20) >= 'a' && (*at | 0x20) <= 'z') {
      digit = (*at | 0x20) - 'a' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    const unsigned long limit = negative ? 0x80000000ul : 0x7FFFFFFFul;
    if (magnitude >
        (limit - static_cast<unsigned long>(digit)) / static_cast<unsigned long>(base)) {
      overflow = true;
    } else {
      magnitude = magnitude * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
    }
  }
  if (end != nullptr) *end = const_cast<char*>(at == digits_start ? text : at);
  if (overflow) {
    quilmar::dos::error_number = ERANGE;
    return negative ? (-0x7FFFFFFFl - 1) : 0x7FFFFFFFl;
  }
  return negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
}

// The x87's own rounding, to the nearest with halves to even (the mode it starts in).
double nearbyint(double x) {
  asm("frndint" : "+t"(x));
  return x;
}

int atexit(void (*hook)()) {
  using namespace quilmar::dos;
  if (exit_hook_count == exit_hook_capacity) return -1;
  exit_hooks[exit_hook_count++] = hook;
  return 0;
}

void exit(int status) {
  using namespace quilmar::dos;
  while (exit_hook_count > 0) exit_hooks[--exit_hook_count]();
  terminate_process(status);
}

void abort() {
  quilmar::dos::fail_unreportably("quilmar: aborted");
}

}  // extern "C"
