/*
 * Joins prefix, message and line end first, so one call writes them all.
 */
#include "host/terminal.h"

#include <string>

namespace quilmar {

void Terminal::report(std::string_view line) {
  if (streams_ == nullptr) return;
  std::string text = "quilmar: ";
  text.append(line).append(streams_->line_end());
  streams_->write_errors(text);
}

}  // namespace quilmar
