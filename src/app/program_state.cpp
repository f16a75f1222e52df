/*
 * Keeps the state the steps share and builds from it the path of a drop file, read or written.
 */
#include "app/program_state.h"

#include "services/reset_at_restart.h"

namespace quilmar {

ProgramState program;

namespace {

// Assigning a fresh ProgramState brings back the member defaults too, such as node "1" and 31
// lines.
const ResetAtRestart reset_program_state([] { program = ProgramState(); });

}  // namespace

FilePath drop_file_path(DropFile file) {
  if (file == DropFile::dorinfo) {
    return {text_concat(with_trailing_backslash(program.source_dir), program.dorinfo_name),
            &program.source_directory};
  }
  FilePath written(text_concat(with_trailing_backslash(program.target_dir),
                               text_small_letters(drop_file_name(file))),
                   &program.target_directory);
  written.made_in_small_letters = made_in_small_letters(file);
  return written;
}

}  // namespace quilmar
