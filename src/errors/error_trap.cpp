#include "errors/error_trap.h"

#include "app/process.h"
#include "errors/message_table.h"
#include "services/console.h"
#include "services/speaker.h"
#include "services/timed_wait.h"

namespace quilmar {

std::string failure_report(const Failure& failure) {
  std::string line = "error " + std::to_string(code_number(failure.code));
  if (const ErrorMessage* message = message_for(failure.code)) {
    // The message without its "Error NN: ".
    line += " (" + std::string(message->text.substr(message->text.find(": ") + 2)) + ")";
  }
  if (!failure.subject.empty()) line += ": " + failure.subject;
  if (!failure.host_reason.empty()) line += ": " + failure.host_reason;
  return line;
}

void error_trap() {
  screen_locate(18, 18);
  // Every row of the table is compared; at most one matches.
  if (const ErrorMessage* message = message_for(current_error())) {
    screen_print_line(Text(message->text));
  }
  screen_locate(19, 18);
  screen_print("Communicate to author or SysOp about error ");
  screen_print_number_line(static_cast<std::int16_t>(code_number(current_error())));
  for (std::int16_t counter = 10; counter <= 40; ++counter) {
    speaker_tone(counter * 100, 0.5);
    speaker_tone((50 - counter) * 100, 0.5);
  }
  wait_seconds_or_key(3);
  screen_text_mode();
  // A script can tell from the status that DOOR.SYS was not written, and the sysop reads
  // what failed on the error stream.
  set_exit_status(code_number(current_error()));
  set_final_report(failure_report(current_failure()));
  program_end();
}

}  // namespace quilmar
