#include "app/usage.h"

namespace quilmar {
namespace {

std::string lower_case(std::string word) {
  for (char& byte : word) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
  }
  return word;
}

constexpr char usage_text[] =
    "Usage: quilmar SOURCE-DIRECTORY TARGET-DIRECTORY\n"
    "Converts the BBS drop file DORINFO1.DEF in SOURCE-DIRECTORY into DOOR.SYS in\n"
    "TARGET-DIRECTORY. With no arguments, both files are in the current directory.\n"
    "\n"
    "Exit status: 0 DOOR.SYS written; 1 no DORINFO1.DEF with content in the source\n"
    "directory; 2-254 the code of the error report (5 usage, 53 file not found,\n"
    "62 fewer than twelve lines, 75 access refused, 76 path not found, ...);\n"
    "255 a failure that could not be reported; 128+n ended by signal n.\n"
    "\n"
    "Settings (environment): QUILMAR_PASSWORD, QUILMAR_DRIVE_<letter>, QUILMAR_NODE,\n"
    "QUILMAR_DORINFO, NO_COLOR, QUILMAR_SOUND=off.\n"
    "See quilmar(1).\n";

}  // namespace

std::optional<std::string> informational_answer(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return std::nullopt;
  const std::string word = lower_case(arguments[0]);
  if (word == "--help" || word == "-h" || word == "-?" || word == "/?") return usage_text;
  if (word == "--version" || word == "-v") return "quilmar " QUILMAR_VERSION "\n";
  return std::nullopt;
}

}  // namespace quilmar
