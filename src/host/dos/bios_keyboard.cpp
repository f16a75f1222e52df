#include "host/dos/bios_keyboard.h"

#include "host/dos/dos_interrupts.h"
#include "host/dos/far_memory.h"
#include "host/dos/waiting.h"

namespace quilmar::dos {
namespace {

// The BIOS data area's keyboard buffer: a ring of key words between its start and end, read at
// the head, filled at the tail.
constexpr std::uint16_t shift_flags_offset = 0x17;
constexpr std::uint16_t buffer_head_offset = 0x1A;
constexpr std::uint16_t buffer_tail_offset = 0x1C;
constexpr std::uint8_t shift_ctrl_alt_keys = 0x0F;

std::uint16_t bios_word(std::uint16_t offset) {
  return far_read_16(bios_data_segment, offset);
}

std::uint8_t held_shift_keys() {
  return far_read_8(bios_data_segment, shift_flags_offset) & shift_ctrl_alt_keys;
}

}  // namespace

void BiosKeyboard::wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) {
  const std::uint16_t tail_at_start = bios_word(buffer_tail_offset);
  std::uint8_t held = held_shift_keys();
  for (;;) {
    const std::int64_t now = clock.now_ns();
    while_waiting(now);
    if (bios_word(buffer_tail_offset) != tail_at_start) return;
    const std::uint8_t held_now = held_shift_keys();
    if ((held_now & ~held) != 0) return;
    held = held_now;
    if (deadline_ns && now >= *deadline_ns) return;
  }
}

void BiosKeyboard::discard_typed_keys() {
  while (bios_word(buffer_head_offset) != bios_word(buffer_tail_offset)) {
    Registers registers;  // function 00h: read the next key
    interrupt_16h(registers);
  }
}

}  // namespace quilmar::dos
