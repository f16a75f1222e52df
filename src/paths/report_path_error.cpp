#include "paths/report_path_error.h"

#include "app/process.h"
#include "app/program_state.h"
#include "services/console.h"
#include "services/files.h"
#include "services/speaker.h"
#include "services/timed_wait.h"

namespace quilmar {

void report_path_error() {
  screen_locate(18, 18);
  screen_print_line("Error in Dorinfo1.def pathname");
  screen_locate(19, 18);
  // Fifteen blanks, so that the line covers the caption's end ("r.Sys") too.
  screen_print_line("Check command line paths               ");
  for (int hundreds_hz = 10; hundreds_hz <= 40; ++hundreds_hz) speaker_tone(hundreds_hz * 100, 0.6);
  wait_seconds_or_key(4);
  // Scripts tell a path error from a completed conversion by the status.
  set_exit_status(1);
  // The file looked for by the name the sysop set, in the directory as the host has it.
  std::string line = "no " + text_capitals(program.dorinfo_name) + " with content in " +
                     file_host_directory(drop_file_path(DropFile::dorinfo));
  if (program.empty_source_deleted) line += "; the empty one there was deleted";
  set_final_report(line);
  program_end();
}

}  // namespace quilmar
