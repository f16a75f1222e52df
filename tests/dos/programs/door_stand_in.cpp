// STANDIN.EXE: a door for the tests of the door batch files. It copies the DOOR.SYS of the
// current directory to SEEN.SYS beside it ("no DOOR.SYS" when there is none), so a test sees
// that it ran, where, and on which DOOR.SYS.
#include <cstdlib>

#include "dos_file.h"

using namespace quilmar::dos;

extern "C" [[noreturn]] void dos_main() {
  Registers registers;
  registers.ax = 0x4300;  // DOOR.SYS's attributes: there is one, even when it is empty
  registers.dx = near_offset("DOOR.SYS");
  interrupt_21h(registers);
  const std::string seen =
      registers.carry ? std::string("no DOOR.SYS") : testing::read_whole_file("DOOR.SYS");
  std::exit(testing::write_whole_file("SEEN.SYS", seen) ? 0 : 1);
}
