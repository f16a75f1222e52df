#include "dropfiles/read_dorinfo.h"

#include "app/program_state.h"
#include "services/files.h"

namespace quilmar {

void read_dorinfo() {
  if (!program.source_dir.empty() && text_right(program.source_dir, 1) != "\\") {
    program.source_dir = text_concat(program.source_dir, "\\");
  }
  const Text path = text_concat(program.source_dir, program.dorinfo_name);
  // No file is open at this point, so the number is always 1.
  file_open_input(path, 1);
  for (Text& line : program.dorinfo_record.lines) line = file_read_line(1);
  file_close(1);
}

}  // namespace quilmar
