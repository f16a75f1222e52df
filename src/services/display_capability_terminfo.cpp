/*
 * Judges the terminal by environment, terminfo and locale; the colour check stops at the first
 * reason against colour.
 */
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "services/display_capability.h"

// term.h defines macros with common names; it comes last and only here.
#include <curses.h>
#include <term.h>

namespace quilmar {

bool host_display_shows_colour(int output_descriptor) {
  const char* no_colour = std::getenv("NO_COLOR");
  if (no_colour != nullptr && no_colour[0] != '\0') return false;
  if (::isatty(output_descriptor) != 1) return false;
  const char* terminal = std::getenv("TERM");
  if (terminal == nullptr || terminal[0] == '\0' || std::strcmp(terminal, "dumb") == 0) {
    return false;
  }
  int status = 0;
  // Given a status pointer, setupterm returns an error where it would otherwise print a message
  // and exit; status 1 means the entry was found.
  if (setupterm(terminal, output_descriptor, &status) != OK || status != 1) return false;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  // A missing capability comes back negative, so it counts as no colour too.
  return colours >= 8;
}

bool host_locale_is_utf8() {
  // A program starts in the "C" locale; without this call the codeset would not be the user's.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace quilmar
