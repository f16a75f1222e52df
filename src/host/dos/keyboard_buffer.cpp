/*
 * Looks at the keys waiting in the BIOS's ring buffer, and takes break keys out while the others
 * keep their order.
 */
#include "host/dos/keyboard_buffer.h"

#include "host/dos/far_memory.h"
#include "host/dos/ports.h"

namespace quilmar::dos {
namespace {

constexpr std::uint16_t buffer_head_offset = 0x1A;
constexpr std::uint16_t buffer_tail_offset = 0x1C;
constexpr std::uint16_t buffer_start_offset = 0x80;
constexpr std::uint16_t buffer_end_offset = 0x82;

std::uint16_t bios_word(std::uint16_t offset) {
  return far_read_16(bios_data_segment, offset);
}

// Ctrl-C is the character 3; Ctrl-Break leaves the word 0.
bool is_break_key(std::uint16_t key) {
  // The whole word must be 0 for Ctrl-Break: F1, 3B00h, also has a zero low byte and is kept.
  return key == 0 || (key & 0xFF) == 3;
}

}  // namespace

std::uint16_t keyboard_buffer_tail() {
  return bios_word(buffer_tail_offset);
}

bool keyboard_buffer_empty() {
  return bios_word(buffer_head_offset) == bios_word(buffer_tail_offset);
}

bool take_break_keys() {
  bool found = false;
  // A key arriving during the pass would move the tail, and the store below would lose it.
  interrupts_off();
  const std::uint16_t start = bios_word(buffer_start_offset);
  const std::uint16_t end = bios_word(buffer_end_offset);
  const std::uint16_t tail = bios_word(buffer_tail_offset);
  std::uint16_t kept = bios_word(buffer_head_offset);
  const auto next = [&](std::uint16_t at) {
    return static_cast<std::uint16_t>(at + 2 == end ? start : at + 2);
  };
  for (std::uint16_t at = kept; at != tail; at = next(at)) {
    const std::uint16_t key = bios_word(at);
    if (is_break_key(key)) {
      found = true;
      continue;
    }
    // With a, Ctrl-C, b at 1Eh, 20h, 22h, b moves to 20h and the tail becomes 22h.
    far_write_16(bios_data_segment, kept, key);
    kept = next(kept);
  }
  if (found) far_write_16(bios_data_segment, buffer_tail_offset, kept);
  interrupts_on();
  return found;
}

}  // namespace quilmar::dos
