#pragma once

#include <cstdint>

// The PC's I/O ports: the timer and the speaker's gate.
namespace quilmar::dos {

inline void port_write_8(std::uint16_t port, std::uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

inline std::uint8_t port_read_8(std::uint16_t port) {
  std::uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

inline void interrupts_off() {
  asm volatile("cli" ::: "memory");
}

inline void interrupts_on() {
  asm volatile("sti" ::: "memory");
}

}  // namespace quilmar::dos
