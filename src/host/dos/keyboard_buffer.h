#pragma once

#include <cstdint>

// The BIOS data area's keyboard buffer: a ring of key words between its start and end, read at
// the head, filled at the tail. The keyboard's waits and the way out by Ctrl-C both read it.
namespace quilmar::dos {

// Where the next key that arrives goes: it moves when one does.
std::uint16_t keyboard_buffer_tail();
bool keyboard_buffer_empty();

// Takes Ctrl-C and Ctrl-Break out of the buffer, leaving the other keys in their order (DOS
// does not see them while BREAK is off); true when there was one.
bool take_break_keys();

}  // namespace quilmar::dos
