/*
 * Answers two questions about the user's terminal: what the terminal database says its type can
 * do, and whether a locale name stands for UTF-8.
 */
#include "host/posix/terminfo.h"

#include <unistd.h>

#include "services/dos/text.h"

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
  // tigetstr gives null for a missing capability and -1 for a name that is not a string
  // capability.
  abilities.cursor_addressing =
      address_cursor != nullptr && address_cursor != reinterpret_cast<char*>(-1);
  abilities.colour = tigetnum(const_cast<char*>("colors")) >= 8;
  del_curterm(cur_term);
  return abilities;
}

bool locale_is_utf8(const std::string& locale_name) {
  const std::size_t dot = locale_name.find('.');
  if (dot == std::string::npos) return false;
  // "de_DE.utf8@euro" gives "UTF8"; without an '@' the length comes out huge and substr stops at
  // the end.
  const std::string codeset =
      text_capitals(locale_name.substr(dot + 1, locale_name.find('@') - dot - 1));
  return codeset == "UTF-8" || codeset == "UTF8";
}

}  // namespace quilmar::posix
