#include "host/dos/emergency.h"

#include <cstdlib>

#include "host/dos/dos_interrupts.h"
#include "host/dos/keyboard_buffer.h"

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
// One for each drop file a run writes (DOOR.SYS and the six others): all are temporaries at once
// until the first is put in place.
constexpr int temporary_capacity = 7;
Temporary temporaries[temporary_capacity];

void (*screen_hand_back)() = nullptr;
// Set once the way out has begun: what it calls (the screen's last present among them) checks
// for a break again, and must not start the way out a second time.
bool ending_on_break = false;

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

[[noreturn]] void end_on_break() {
  ending_on_break = true;
  for (Temporary& temporary : temporaries) {
    if (temporary.path.empty()) continue;
    if (temporary.handle >= 0) close_handle(temporary.handle);
    // This is the plain dos::path_call, which does not call act_on_break, so the clean-up cannot
    // start itself again. Its result is ignored: a failed delete does not hold up the exit.
    path_call(0x4100, temporary.path);  // delete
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
    // Function 35h answers in ES:BX, and must run before set_vector replaces the entry.
    saved_vectors[index] = {registers.es, registers.bx};
    set_vector(handled_vectors[index], code_segment(), handlers[index]);
  }
  // Registered after the loop, because restore_vectors writes back all three saved vectors.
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
    // DOS reuses handle numbers, so a stale one here could make end_on_break close some other
    // file.
    if (temporary.handle == handle) temporary.handle = -1;
  }
}

void emergency_forget_temporary(const std::string& path) {
  if (Temporary* temporary = find_temporary(path)) temporary->path.clear();
}

void act_on_break() {
  if (ending_on_break) return;
  if (take_break_keys()) dos_break_requested = 1;
  if (dos_break_requested) end_on_break();
}

}  // namespace quilmar::dos
