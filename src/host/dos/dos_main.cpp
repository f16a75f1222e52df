// The C++ side of the start: the start-up code (runtime/start.S) calls dos_main once the
// segments, the stack and .bss are ready.
#include <cstdlib>

#include "host/dos/program_segment.h"
#include "host/program_entry.h"

extern "C" {
using StaticConstructor = void (*)();
extern StaticConstructor dos_init_array_start[];
extern StaticConstructor dos_init_array_end[];

[[noreturn]] void dos_main() {
  for (StaticConstructor* constructor = dos_init_array_start; constructor != dos_init_array_end;
       ++constructor) {
    (*constructor)();
  }
  std::exit(quilmar::program_main_on_tail(quilmar::dos::command_tail()));
}
}
