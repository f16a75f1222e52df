#include "host/posix/terminfo.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

// term.h defines macros with common names; it comes last and only here.
#include <curses.h>
#include <term.h>

namespace quilmar::posix {

bool terminal_shows_colour(int output_descriptor, const std::string& terminal_type) {
  if (::isatty(output_descriptor) != 1) return false;
  if (terminal_type.empty() || terminal_type == "dumb") return false;
  int status = 0;
  if (setupterm(terminal_type.c_str(), output_descriptor, &status) != OK || status != 1) {
    return false;
  }
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  return colours >= 8;
}

bool locale_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace quilmar::posix
