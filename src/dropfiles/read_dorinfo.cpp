#include "dropfiles/read_dorinfo.h"

#include <algorithm>

#include "app/program_state.h"
#include "dropfiles/caller_record.h"
#include "services/files.h"

namespace quilmar {

void read_dorinfo() {
  program.source_dir = with_trailing_backslash(program.source_dir);
  // No file is open at this point, so the number is always 1.
  file_open_input(drop_file_path(DropFile::dorinfo), 1);
  const Text drop_file = text_capitals(program.dorinfo_name);
  auto& lines = program.dorinfo_record.lines;
  std::size_t name_length = 0;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index != 7) {
      lines[index] = file_read_line(1, drop_file);
      continue;
    }
    // DOOR.SYS's name is lines 7 and 8 joined by a blank: a line 8 that cannot join line 7 is
    // only measured, so that the DOS program, whose heap cannot hold two such lines, fails as
    // every host does: with 5, once the whole record is read.
    const std::size_t room = text_max_length - std::min(text_max_length, lines[6].size() + 1);
    name_length = lines[6].size() + 1 + file_read_line_within(1, room, lines[7], drop_file);
  }
  file_close(1);
  check_name_length(name_length, program.dorinfo_name);
}

}  // namespace quilmar
