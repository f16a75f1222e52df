#pragma once

#include <array>
#include <cstdint>

#include "services/text.h"

// The state the steps of the main sequence share. It lives from process start to process
// end: texts start empty, integers at 0.
namespace quilmar {

// The first twelve lines of DORINFO1.DEF, exactly as read.
struct DorinfoRecord {
  std::array<Text, 12> lines;

  // Line 1 to 12.
  const Text& line(int number) const { return lines[static_cast<std::size_t>(number - 1)]; }
};

extern Text display_kind;  // "M" or "C"
extern Text command_tail;
extern Text source_dir;
extern Text target_dir;
extern std::int16_t source_present;
extern DorinfoRecord dorinfo_record;

// Back to the state at process start (for in-process tests).
void reset_program_state();

}  // namespace quilmar
