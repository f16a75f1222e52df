#include "host/posix/terminfo.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

// term.h defines macros with common names; it comes last and only here.
#include <curses.h>
#include <term.h>

namespace quilmar::posix {

TerminalAbilities terminal_abilities(int output_descriptor, const std::string& terminal_type) {
  TerminalAbilities abilities;
  if (::isatty(output_descriptor) != 1) return abilities;
  if (terminal_type.empty() || terminal_type == "dumb") return abilities;
  int status = 0;
  if (setupterm(terminal_type.c_str(), output_descriptor, &status) != OK || status != 1) {
    return abilities;
  }
  const char* address_cursor = tigetstr(const_cast<char*>("cup"));
  abilities.cursor_addressing =
      address_cursor != nullptr && address_cursor != reinterpret_cast<char*>(-1);
  abilities.colour = tigetnum(const_cast<char*>("colors")) >= 8;
  del_curterm(cur_term);
  return abilities;
}

bool locale_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace quilmar::posix
