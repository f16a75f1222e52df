#include "dropfiles/read_dorinfo.h"

#include "app/program_state.h"
#include "services/files.h"

namespace quilmar {

void read_dorinfo() {
  if (!source_dir.empty() && text_right(source_dir, 1) != "\\") {
    source_dir = text_concat(source_dir, "\\");
  }
  const Text path = text_concat(source_dir, "dorinfo1.def");
  // No file is open at this point, so the number is always 1.
  file_open_input(path, 1);
  for (Text& line : dorinfo_record.lines) line = file_read_line(1);
  file_close(1);
}

}  // namespace quilmar
