/*
 * Polls the BIOS's buffer tail and shift flags to notice a key without taking it, and empties the
 * buffer on request.
 */
#include "host/dos/bios_keyboard.h"

#include "host/dos/dos_interrupts.h"
#include "host/dos/far_memory.h"
#include "host/dos/keyboard_buffer.h"
#include "host/dos/waiting.h"

namespace quilmar::dos {
namespace {

constexpr std::uint16_t shift_flags_offset = 0x17;
constexpr std::uint8_t shift_ctrl_alt_keys = 0x0F;

std::uint8_t held_shift_keys() {
  return far_read_8(bios_data_segment, shift_flags_offset) & shift_ctrl_alt_keys;
}

}  // namespace

void BiosKeyboard::wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) {
  const std::uint16_t tail_at_start = keyboard_buffer_tail();
  std::uint8_t held = held_shift_keys();
  for (;;) {
    const std::int64_t now = clock.now_ns();
    while_waiting(now);
    if (keyboard_buffer_tail() != tail_at_start) return;
    const std::uint8_t held_now = held_shift_keys();
    // Only newly pressed keys count: 02h held before and 0Ah now leaves 08h, which ends the wait.
    if ((held_now & ~held) != 0) return;
    // Forgetting released keys lets a second press of one count.
    held = held_now;
    if (deadline_ns && now >= *deadline_ns) return;
  }
}

void BiosKeyboard::discard_typed_keys() {
  // Function 00h blocks on an empty buffer, hence the test before each read.
  while (!keyboard_buffer_empty()) {
    Registers registers;  // function 00h: read the next key
    interrupt_16h(registers);
  }
}

}  // namespace quilmar::dos
