/*
 * Matches a lone argument against the help and version words and builds the answer as one string.
 * The help text is joined from fixed parts and the host's notes, which also decide which list of
 * settings goes in.
 */
#include "app/usage.h"

#include "host/native_host.h"
#include "services/dos/text.h"

namespace quilmar {
namespace {

// Stops in the middle of the exit status sentence: the host's note on interrupted runs is appended
// straight after it, so the blank after the last semicolon must stay.
constexpr char usage_text[] =
    "Usage: quilmar SOURCE-DIRECTORY TARGET-DIRECTORY\n"
    "Converts the BBS drop file DORINFO1.DEF in SOURCE-DIRECTORY into DOOR.SYS in\n"
    "TARGET-DIRECTORY. With no arguments, both files are in the current directory.\n"
    "QUILMAR_WRITE lists the drop files to write instead: DOOR.SYS, DOOR32.SYS,\n"
    "CHAIN.TXT, DOORFILE.SR, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS.\n"
    "\n"
    "Exit status: 0 DOOR.SYS written; 1 no DORINFO1.DEF with content in the source\n"
    "directory; 2-254 the code of the error report (5 usage, 53 file not found,\n"
    "62 fewer than twelve lines, 75 access refused, 76 path not found, ...);\n"
    "255 a failure that could not be reported; ";
constexpr char settings_text[] =
    "\n"
    "\n"
    "Settings (environment): QUILMAR_PASSWORD, QUILMAR_DRIVE_<letter>, QUILMAR_NODE,\n"
    "QUILMAR_DORINFO, QUILMAR_WRITE, QUILMAR_DOOR_SYS_LINES=31|52,\n"
    "QUILMAR_DOOR32_HANDLE, NO_COLOR, QUILMAR_SOUND=off.\n";
// Where a drive is the operating system's own (DOS), nothing maps one.
constexpr char settings_without_drives_text[] =
    "\n"
    "\n"
    "Settings (environment): QUILMAR_PASSWORD, QUILMAR_NODE, QUILMAR_DORINFO,\n"
    "QUILMAR_WRITE, QUILMAR_DOOR_SYS_LINES=31|52, QUILMAR_DOOR32_HANDLE, NO_COLOR,\n"
    "QUILMAR_SOUND=off.\n";

// The usage text, with what only the host can say: how an interrupted run ends, and where the
// sysop reads more.
std::string usage() {
  const HostUsageNotes notes = host_usage_notes();
  // The parentheses are needed: + binds tighter than ?:, so without them the whole sum would
  // become the condition.
  return std::string(usage_text) + notes.interrupted +
         (notes.drive_mapping ? settings_text : settings_without_drives_text) + notes.more + "\n";
}

}  // namespace

std::optional<std::string> informational_answer(const std::vector<std::string>& arguments) {
  // A help word beside a second argument gets no answer here.
  if (arguments.size() != 1) return std::nullopt;
  const std::string& word = arguments[0];
  for (const char* help : {"--help", "-h", "-?", "/?"}) {
    if (text_equal_ignoring_case(word, help)) return usage();
  }
  if (text_equal_ignoring_case(word, "--version") || text_equal_ignoring_case(word, "-V")) {
    // Adjacent literals are joined by the compiler, so QUILMAR_VERSION must be a macro that
    // expands to a string literal.
    return "quilmar " QUILMAR_VERSION "\n";
  }
  return std::nullopt;
}

}  // namespace quilmar
