#pragma once

#include <string_view>

namespace quilmar {

enum class PortKind {
  numbered,  // a serial port, COM1 and up
  local,     // a console login: port 0, LOCAL, or no port at all
  other,     // a port the line names in words of its own (TELNET, FOSSIL, COM1:2400)
};

// The caller's port as DORINFO1.DEF's line 4 names it. Blanks at both ends do not count; in any
// letter case, an optional COM, optional blanks, digits and an optional colon name a numbered
// port; port 0, LOCAL and a blank line are a local login.
struct CallerPort {
  PortKind kind = PortKind::other;
  // A numbered port's digits without leading zeros, a view of the line.
  std::string_view number;
};

CallerPort caller_port(std::string_view line);

}  // namespace quilmar
