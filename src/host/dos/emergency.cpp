#include "host/dos/emergency.h"

#include <cstdlib>

#include "host/dos/dos_interrupts.h"
#include "host/dos/far_memory.h"
#include "host/dos/ports.h"

extern "C" volatile std::uint8_t dos_break_requested;
extern "C" void dos_break_handler();
extern "C" void dos_critical_error_handler();

volatile std::uint8_t dos_break_requested = 0;

namespace quilmar::dos {
namespace {

constexpr std::uint8_t handled_vectors[] = {0x1B, 0x23, 0x24};

struct SavedVector {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};
SavedVector saved_vectors[3];

struct Temporary {
  std::string path;
  int handle = -1;
};
constexpr int temporary_capacity = 2;
Temporary temporaries[temporary_capacity];

void (*screen_hand_back)() = nullptr;

// The BIOS data area's keyboard buffer: a ring of key words between its start and end, read at
// the head, filled at the tail.
constexpr std::uint16_t buffer_head_offset = 0x1A;
constexpr std::uint16_t buffer_tail_offset = 0x1C;
constexpr std::uint16_t buffer_start_offset = 0x80;
constexpr std::uint16_t buffer_end_offset = 0x82;

std::uint16_t bios_word(std::uint16_t offset) {
  return far_read_16(bios_data_segment, offset);
}

// Ctrl-C is the character 3; Ctrl-Break leaves the word 0.
bool is_break_key(std::uint16_t key) {
  return key == 0 || (key & 0xFF) == 3;
}

// Takes Ctrl-C and Ctrl-Break out of the keyboard buffer, leaving the other keys in their
// order (DOS does not see them while BREAK is off); true when there was one.
bool take_break_keys() {
  bool found = false;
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
    far_write_16(bios_data_segment, kept, key);
    kept = next(kept);
  }
  if (found) far_write_16(bios_data_segment, buffer_tail_offset, kept);
  interrupts_on();
  return found;
}

void set_vector(std::uint8_t vector, std::uint16_t segment, std::uint16_t offset) {
  // Function 25h takes the handler in DS:DX.
  asm volatile(
      "push %%ds\n\t"
      "mov %w1, %%ds\n\t"
      "int $0x21\n\t"
      "pop %%ds"
      :
      : "a"(std::uint16_t(0x2500 | vector)), "r"(segment), "d"(offset)
      : "memory", "cc");
}

void restore_vectors() {
  for (int index = 0; index < 3; ++index) {
    set_vector(handled_vectors[index], saved_vectors[index].segment, saved_vectors[index].offset);
  }
}

Temporary* find_temporary(const std::string& path) {
  for (Temporary& temporary : temporaries) {
    if (!temporary.path.empty() && temporary.path == path) return &temporary;
  }
  return nullptr;
}

void close_handle(int handle) {
  Registers registers;
  registers.ax = 0x3E00;
  registers.bx = static_cast<std::uint16_t>(handle);
  interrupt_21h(registers);
}

void delete_file(const std::string& path) {
  Registers registers;
  registers.ax = 0x4100;
  registers.dx = near_offset(path.c_str());
  interrupt_21h(registers);
}

[[noreturn]] void end_on_break() {
  for (Temporary& temporary : temporaries) {
    if (temporary.path.empty()) continue;
    if (temporary.handle >= 0) close_handle(temporary.handle);
    delete_file(temporary.path);
    temporary.path.clear();
  }
  if (screen_hand_back != nullptr) screen_hand_back();
  // The speaker, the timer and the vectors are given back on the way out (atexit).
  std::exit(break_exit_status);
}

}  // namespace

void install_break_handlers() {
  const std::uint16_t handlers[] = {
      near_offset(reinterpret_cast<void*>(dos_break_handler)),
      near_offset(reinterpret_cast<void*>(dos_break_handler)),
      near_offset(reinterpret_cast<void*>(dos_critical_error_handler))};
  for (int index = 0; index < 3; ++index) {
    Registers registers;
    registers.ax = static_cast<std::uint16_t>(0x3500 | handled_vectors[index]);
    interrupt_21h(registers);
    saved_vectors[index] = {registers.es, registers.bx};
    set_vector(handled_vectors[index], code_segment(), handlers[index]);
  }
  std::atexit(restore_vectors);
}

void emergency_set_screen_hand_back(void (*hand_back)()) {
  screen_hand_back = hand_back;
}

void emergency_add_temporary(const std::string& path, int handle) {
  for (Temporary& temporary : temporaries) {
    if (temporary.path.empty()) {
      temporary = {path, handle};
      return;
    }
  }
}

void emergency_handle_closed(int handle) {
  for (Temporary& temporary : temporaries) {
    if (temporary.handle == handle) temporary.handle = -1;
  }
}

void emergency_forget_temporary(const std::string& path) {
  if (Temporary* temporary = find_temporary(path)) temporary->path.clear();
}

void act_on_break() {
  if (take_break_keys()) dos_break_requested = 1;
  if (dos_break_requested) end_on_break();
}

}  // namespace quilmar::dos
