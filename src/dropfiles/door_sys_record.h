#pragma once

#include <array>
#include <cstdint>

#include "app/program_state.h"
#include "services/dos/text.h"

namespace quilmar {

inline constexpr int door_sys_lines = 31;

// The content of DOOR.SYS: 31 lines in their fixed order, each the text written.
struct DoorSysRecord {
  std::array<Text, door_sys_lines> lines;

  // Line 1 to 31.
  const Text& line(int number) const { return lines[static_cast<std::size_t>(number - 1)]; }
};

// The filler password from the settings, "TRELLUMB" when it is not set.
Text filler_password();

// DOOR.SYS as it follows from DORINFO1.DEF, with the password and node number given; computes
// only, touches no file. Raises 6 or 13 for minutes that do not convert.
DoorSysRecord build_door_sys_record(const DorinfoRecord& dorinfo, const Text& password,
                                    const Text& node_number = "1");

// Writes the 31 lines to an open output file.
void write_door_sys_lines(const DoorSysRecord& record, int file_number);

}  // namespace quilmar
