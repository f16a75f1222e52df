#include "dropfiles/write_door_sys.h"

#include "app/program_state.h"
#include "dropfiles/caller_record.h"
#include "dropfiles/door_sys_layout.h"
#include "services/console.h"
#include "services/files.h"

namespace quilmar {

void write_door_sys() {
  program.target_dir = with_trailing_backslash(program.target_dir);
  // Everything is computed before the file is opened, so a failure leaves DOOR.SYS as it was.
  const CallerRecord caller = read_caller(program.dorinfo_record, program.dorinfo_name);
  const Text password = filler_password();
  const LayoutValues values{caller, password, program.node_number, {}};
  // A new DOOR.SYS is no more readable than the DORINFO1.DEF that holds the same caller.
  file_open_output(drop_file_path(DropFile::door_sys), 1, drop_file_path(DropFile::dorinfo));
  write_layout(door_sys_layout(), values, 1);
  file_close(1);
  if (program.display_kind == DisplayKind::colour) screen_colour(14);
  screen_locate(19, 20);
  // The file created is DOOR.SYS; DORINFO1.DEF was only read.
  screen_print_line("     Door.Sys Successfully Created     ");
}

}  // namespace quilmar
