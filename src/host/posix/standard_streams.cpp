/*
 * Writes straight to the two standard descriptors, and leaves the screen to log at exit to the
 * emergency module.
 */
#include "host/posix/standard_streams.h"

#include <unistd.h>

#include "host/posix/emergency.h"
#include "host/posix/write_fully.h"

namespace quilmar::posix {

// A stream that has gone away gets nothing more.
void StandardStreams::write_output(std::string_view bytes) {
  write_fully(STDOUT_FILENO, bytes);
}

void StandardStreams::write_errors(std::string_view bytes) {
  write_fully(STDERR_FILENO, bytes);
}

void StandardStreams::log_on_the_way_out(const ScreenModel* screen, bool utf8) {
  if (screen != nullptr) {
    emergency_watch_screen(screen, STDOUT_FILENO, utf8);
  } else {
    // Without a screen, one given earlier must no longer be logged on the way out.
    emergency_forget_screen();
  }
}

}  // namespace quilmar::posix
