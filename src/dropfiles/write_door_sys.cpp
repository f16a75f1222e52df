#include "dropfiles/write_door_sys.h"

#include "app/program_state.h"
#include "dropfiles/door_sys_record.h"
#include "services/console.h"
#include "services/files.h"

namespace quilmar {

void write_door_sys() {
  program.target_dir = with_trailing_backslash(program.target_dir);
  // Everything is computed before the file is opened, so a failure leaves DOOR.SYS as it was.
  const DoorSysRecord record(program.dorinfo_record, filler_password(), program.node_number,
                             program.dorinfo_name);
  // A new DOOR.SYS is no more readable than the DORINFO1.DEF that holds the same caller.
  file_open_output(
      {text_concat(program.target_dir, "door.sys"), &program.target_directory}, 1,
      {text_concat(program.source_dir, program.dorinfo_name), &program.source_directory});
  write_door_sys_lines(record, 1);
  file_close(1);
  if (program.display_kind == DisplayKind::colour) screen_colour(14);
  screen_locate(19, 20);
  // The file created is DOOR.SYS; DORINFO1.DEF was only read.
  screen_print_line("     Door.Sys Successfully Created     ");
}

}  // namespace quilmar
