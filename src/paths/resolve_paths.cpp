#include "paths/resolve_paths.h"

#include "app/process.h"
#include "app/program_state.h"
#include "paths/probe_source.h"
#include "paths/report_path_error.h"
#include "services/host_path.h"
#include "services/node_settings.h"
#include "services/run_settings.h"
#include "services/write_settings.h"

namespace quilmar {
namespace {

Text trimmed_both_ends(const Text& text) {
  return text_trim_leading(text_trim_trailing(text));
}

// The command tail split at its first blank: the source before it, the target after it, each as
// the program holds it and as typed.
struct TypedDirectories {
  Text source;
  Text target;
};

TypedDirectories split_command_tail(const Text& typed_tail) {
  const auto length = static_cast<long>(program.command_tail.size());
  const int blank = text_position(program.command_tail, " ");
  if (blank == 0) {
    // A left part of length -1, as a DOS program split it: the usage error.
    raise_failure(DosError::illegal_function_call,
                  "the command line \"" + typed_tail + "\" is not a source and a target directory");
  }
  program.source_dir = trimmed_both_ends(text_left(program.command_tail, blank - 1));
  program.target_dir = trimmed_both_ends(text_right(program.command_tail, length - blank));
  return {trimmed_both_ends(text_left(typed_tail, blank - 1)),
          trimmed_both_ends(text_right(typed_tail, length - blank))};
}

}  // namespace

void resolve_paths() {
  // The multi-node settings, checked before anything is read or written.
  program.node_number = node_number_setting(run_settings().node);
  program.dorinfo_name = dorinfo_name_setting(run_settings().dorinfo_name);
  program.drop_files = drop_files_setting(run_settings().drop_files);
  program.door_sys_lines = door_sys_lines_setting(run_settings().door_sys_lines);
  program.door32_handle = door32_handle_setting(run_settings().door32_handle);
  const CommandLine& line = command_line();
  if (line.empty_argument != 0) {
    raise_failure(
        DosError::illegal_function_call,
        "argument " + std::to_string(line.empty_argument) + " of the command line is empty");
  }
  TypedDirectories typed;
  const bool names_directories = program.command_tail.size() >= 2;
  if (!names_directories) {
    // Both files in the current directory.
  } else if (line.directories) {
    // Two arguments are the two directories whole, as the shell handed them over: a quoted
    // source may hold blanks too.
    program.source_dir = text_capitals(line.directories->source);
    program.target_dir = text_capitals(line.directories->target);
    typed = {line.directories->source, line.directories->target};
  } else {
    typed = split_command_tail(line.typed_tail);
  }
  if (names_directories) program.source_dir = with_trailing_backslash(program.source_dir);
  // Each directory is found once; one that is not there fails at the open that needs it.
  program.source_directory = resolve_directory(program.source_dir, typed.source);
  program.target_directory = resolve_directory(program.target_dir, typed.target);
  if (!names_directories) return;
  probe_source(drop_file_path(DropFile::dorinfo));
  if (program.source_present == 0) report_path_error();
}

}  // namespace quilmar
