#include "paths/resolve_paths.h"

#include "app/program_state.h"
#include "paths/probe_source.h"
#include "paths/report_path_error.h"

namespace quilmar {

void resolve_paths() {
  const auto length = static_cast<long>(program.command_tail.size());
  if (length < 2) return;  // both files in the current directory
  const int blank = text_position(program.command_tail, " ");
  // Without a blank this asks for a left part of length -1, which raises 5.
  const Text source = text_left(program.command_tail, blank - 1);
  program.source_dir = text_trim_leading(text_trim_trailing(source));
  program.target_dir =
      text_trim_leading(text_trim_trailing(text_right(program.command_tail, length - blank)));
  if (text_right(program.source_dir, 1) != "\\")
    program.source_dir = text_concat(program.source_dir, "\\");
  const Text probe_path = text_concat(program.source_dir, "dorinfo1.def");
  probe_source(probe_path);
  if (program.source_present == 0) report_path_error();
}

}  // namespace quilmar
