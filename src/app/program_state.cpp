#include "app/program_state.h"

#include "services/reset_at_restart.h"

namespace quilmar {

ProgramState program;

namespace {

const ResetAtRestart reset_program_state([] { program = ProgramState(); });

}  // namespace

FilePath drop_file_path(DropFile file) {
  if (file == DropFile::dorinfo) {
    return {text_concat(with_trailing_backslash(program.source_dir), program.dorinfo_name),
            &program.source_directory};
  }
  return {text_concat(with_trailing_backslash(program.target_dir), "door.sys"),
          &program.target_directory};
}

}  // namespace quilmar
