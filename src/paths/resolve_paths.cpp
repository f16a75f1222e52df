#include "paths/resolve_paths.h"

#include "app/process.h"
#include "app/program_state.h"
#include "paths/probe_source.h"
#include "paths/report_path_error.h"
#include "services/failure_subject.h"
#include "services/host_path.h"
#include "services/node_settings.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

Text trimmed_both_ends(const Text& text) {
  return text_trim_leading(text_trim_trailing(text));
}

// The command tail split at its first blank: the source before it, the target after it.
void split_command_tail() {
  const auto length = static_cast<long>(program.command_tail.size());
  const Text typed_tail = command_tail_as_typed();
  note_failure_subject("the command line \"" + typed_tail +
                       "\" is not a source and a target directory");
  const int blank = text_position(program.command_tail, " ");
  // Without a blank this asks for a left part of length -1, which raises 5.
  program.source_dir = trimmed_both_ends(text_left(program.command_tail, blank - 1));
  program.target_dir = trimmed_both_ends(text_right(program.command_tail, length - blank));
  // The same words as typed, for directories that exist on the host just so.
  note_typed_directory(program.source_dir, trimmed_both_ends(text_left(typed_tail, blank - 1)));
  note_typed_directory(program.target_dir,
                       trimmed_both_ends(text_right(typed_tail, length - blank)));
}

}  // namespace

void resolve_paths() {
  // The multi-node settings, checked before anything is read or written.
  program.node_number = node_number_setting(run_settings().node);
  program.dorinfo_name = dorinfo_name_setting(run_settings().dorinfo_name);
  if (const std::size_t empty = empty_argument_number(); empty != 0) {
    note_failure_subject("argument " + std::to_string(empty) + " of the command line is empty");
    raise_failure(DosError::illegal_function_call);
  }
  if (program.command_tail.size() < 2) return;  // both files in the current directory
  if (const auto directories = command_line_directories()) {
    // Two arguments are the two directories whole, as the shell handed them over: a quoted
    // source may hold blanks too.
    program.source_dir = text_capitals(directories->source);
    program.target_dir = text_capitals(directories->target);
    note_typed_directory(program.source_dir, directories->source);
    note_typed_directory(program.target_dir, directories->target);
  } else {
    split_command_tail();
  }
  if (text_right(program.source_dir, 1) != "\\") {
    program.source_dir = text_concat(program.source_dir, "\\");
  }
  const Text probe_path = text_concat(program.source_dir, program.dorinfo_name);
  probe_source(probe_path);
  if (program.source_present == 0) report_path_error();
}

}  // namespace quilmar
