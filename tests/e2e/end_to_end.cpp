#include "e2e/end_to_end.h"

namespace quilmar::testing {

std::string run_and_record(const std::string& command, const std::string& directory) {
  return "stty -a > \"$T/stty.before\"\n"
         "cd " +
         shell_quote(directory) + "\n" + command +
         "\n"
         "echo $? > \"$T/status.part\"\n"
         "stty -a > \"$T/stty.after\"\n"
         "mv \"$T/status.part\" \"$T/status\"\n";
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string quilmar_command() {
  return shell_quote(QUILMAR_BINARY);
}

}  // namespace quilmar::testing
