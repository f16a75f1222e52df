#include "app/program_state.h"

namespace quilmar {

Text display_kind;
Text command_tail;
Text source_dir;
Text target_dir;
std::int16_t source_present = 0;
DorinfoRecord dorinfo_record;

void reset_program_state() {
  display_kind.clear();
  command_tail.clear();
  source_dir.clear();
  target_dir.clear();
  source_present = 0;
  dorinfo_record = DorinfoRecord();
}

}  // namespace quilmar
