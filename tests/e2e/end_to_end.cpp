#include "e2e/end_to_end.h"

#include <sys/stat.h>

#include <cstdlib>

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

std::string test_name_of(const std::string& description) {
  std::string name;
  bool word_start = true;
  for (const char byte : description) {
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool digit = byte >= '0' && byte <= '9';
    if (!letter && !digit) {
      word_start = true;
      continue;
    }
    name.push_back(word_start && byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte);
    word_start = false;
  }
  return name;
}

std::string emulator() {
  const char* setting = std::getenv("QUILMAR_EMULATOR");
  return setting != nullptr ? setting : "";
}

std::string emulated(const std::string& binary) {
  return emulator().empty() ? shell_quote(binary)
                            : shell_quote(emulator()) + " " + shell_quote(binary);
}

std::string quilmar_command() {
  return emulated(QUILMAR_BINARY);
}

std::string directory_with_quilmar() {
  const std::string binary = QUILMAR_BINARY;
  if (emulator().empty()) return binary.substr(0, binary.rfind('/'));
  static TempDir wrapper;
  write_file(wrapper / "quilmar", "#!/bin/sh\nexec " + quilmar_command() + " \"$@\"\n");
  ::chmod((wrapper / "quilmar").c_str(), 0755);
  return wrapper.path();
}

RedirectedRun run_redirected(const std::string& arguments, const std::string& directory,
                             const std::string& prefix, const std::string& binary) {
  int status = -1;
  const std::string command = binary.empty() ? quilmar_command() : emulated(binary);
  const std::string output = shell_output("cd " + shell_quote(directory) + " && " + prefix + " " +
                                              command + " " + arguments + " </dev/null",
                                          &status);
  return {status, output};
}

}  // namespace quilmar::testing
