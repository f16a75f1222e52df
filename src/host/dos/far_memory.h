#pragma once

#include <cstdint>

// Memory outside the data segment (the PSP, the environment, the BIOS data area, video memory)
// through FS, which the compiler never uses.
namespace quilmar::dos {

inline std::uint8_t far_read_8(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value;
  asm volatile("mov %w1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "r"(std::uint32_t{offset})
               : "memory");
  return value;
}

inline std::uint16_t far_read_16(std::uint16_t segment, std::uint16_t offset) {
  std::uint16_t value;
  asm volatile("mov %w1, %%fs\n\tmovw %%fs:(%2), %0"
               : "=r"(value)
               : "r"(segment), "r"(std::uint32_t{offset})
               : "memory");
  return value;
}

inline std::uint32_t far_read_32(std::uint16_t segment, std::uint16_t offset) {
  std::uint32_t value;
  asm volatile("mov %w1, %%fs\n\tmovl %%fs:(%2), %0"
               : "=r"(value)
               : "r"(segment), "r"(std::uint32_t{offset})
               : "memory");
  return value;
}

inline void far_write_16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  asm volatile("mov %w0, %%fs\n\tmovw %w2, %%fs:(%1)"
               :
               : "r"(segment), "r"(std::uint32_t{offset}), "r"(value)
               : "memory");
}

// The BIOS data area.
inline constexpr std::uint16_t bios_data_segment = 0x0040;

}  // namespace quilmar::dos
