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

RedirectedRun run_redirected(const std::string& arguments, const std::string& directory,
                             const std::string& prefix, const std::string& binary) {
  int status = -1;
  const std::string command = binary.empty() ? quilmar_command() : shell_quote(binary);
  const std::string output = shell_output("cd " + shell_quote(directory) + " && " + prefix + " " +
                                              command + " " + arguments + " </dev/null",
                                          &status);
  return {status, output};
}

}  // namespace quilmar::testing
