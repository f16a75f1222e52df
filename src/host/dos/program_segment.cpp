/*
 * Copies what DOS left for the program, the command tail in its PSP and the environment in a
 * segment of its own, into strings, one far read at a time.
 */
#include "host/dos/program_segment.h"

#include <cstdint>

#include "host/dos/far_memory.h"

extern "C" const std::uint16_t dos_psp_segment;

namespace quilmar::dos {
namespace {

constexpr std::uint16_t environment_segment_offset = 0x2C;
constexpr std::uint16_t command_tail_offset = 0x81;
constexpr std::size_t command_tail_capacity = 126;
constexpr std::uint16_t environment_limit = 0x8000;  // DOS allows 32 KiB

}  // namespace

std::string command_tail() {
  std::string tail;
  for (std::uint16_t index = 0; index < command_tail_capacity; ++index) {
    const char byte = static_cast<char>(far_read_8(dos_psp_segment, command_tail_offset + index));
    if (byte == '\r') break;
    tail.push_back(byte);
  }
  return tail;
}

std::vector<std::string> environment_entries() {
  std::vector<std::string> entries;
  const std::uint16_t segment = far_read_16(dos_psp_segment, environment_segment_offset);
  // A zero segment means there is no environment block, so nothing may be read through it.
  if (segment == 0) return entries;
  std::uint16_t offset = 0;
  // Entries up to the empty one that ends the block.
  while (offset < environment_limit && far_read_8(segment, offset) != 0) {
    std::string entry;
    for (char byte;
         offset < environment_limit && (byte = static_cast<char>(far_read_8(segment, offset))) != 0;
         ++offset) {
      entry.push_back(byte);
    }
    // Steps over the entry's ending zero: with A=1 and B=2 the entries start at 0 and 4, and the
    // zero at 8 ends the block.
    ++offset;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace quilmar::dos
