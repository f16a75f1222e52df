#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/program_state.h"
#include "services/dos/text.h"

namespace quilmar {

inline constexpr int door_sys_lines = 31;

// One line of DOOR.SYS, in up to three pieces written one after another: each a view of a
// DORINFO1.DEF line or of a text the record keeps, so that no line of DORINFO1.DEF is ever
// copied (a line may hold 32767 bytes, and the DOS program has one 64 KiB segment for its data).
struct DoorSysLine {
  std::array<std::string_view, 3> pieces;

  // The whole line as one text.
  Text text() const;
};

// The content of DOOR.SYS as it follows from DORINFO1.DEF, with the password and node number
// given: 31 lines in their fixed order. It computes only and touches no file. It views the
// DORINFO1.DEF record, which must outlive it, and the texts it keeps itself, so it is built in
// place and never copied. Raises 6 or 13 for minutes that do not convert (naming the drop file's
// line 12), and 5 for a name longer than a text.
class DoorSysRecord {
 public:
  DoorSysRecord(const DorinfoRecord& dorinfo, Text password, Text node_number,
                std::string_view drop_file_name = "DORINFO1.DEF");
  DoorSysRecord(const DoorSysRecord&) = delete;
  DoorSysRecord& operator=(const DoorSysRecord&) = delete;

  // Lines 1 to 31.
  const std::array<DoorSysLine, door_sys_lines>& lines() const { return lines_; }
  Text line(int number) const { return lines_[static_cast<std::size_t>(number - 1)].text(); }

 private:
  Text password_;
  Text node_number_;
  Text seconds_;
  std::array<DoorSysLine, door_sys_lines> lines_;
};

// The filler password from the settings, "TRELLUMB" when it is not set.
Text filler_password();

// Writes the 31 lines to an open output file.
void write_door_sys_lines(const DoorSysRecord& record, int file_number);

}  // namespace quilmar
