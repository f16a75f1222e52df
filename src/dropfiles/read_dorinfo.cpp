#include "dropfiles/read_dorinfo.h"

#include "app/program_state.h"
#include "services/files.h"

namespace quilmar {

void read_dorinfo() {
  program.source_dir = with_trailing_backslash(program.source_dir);
  // No file is open at this point, so the number is always 1.
  file_open_input(drop_file_path(DropFile::dorinfo), 1);
  const Text drop_file = text_capitals(program.dorinfo_name);
  for (Text& line : program.dorinfo_record.lines) line = file_read_line(1, drop_file);
  file_close(1);
}

}  // namespace quilmar
