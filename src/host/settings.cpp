#include "host/settings.h"

#include <string_view>

#include "services/dos/text.h"

namespace quilmar {
namespace {

// Names compared as the host compares them: ignoring letter case on Windows.
bool same_name(std::string_view name, std::string_view wanted, bool ignore_case) {
  return ignore_case ? text_equal_ignoring_case(name, wanted) : name == wanted;
}

}  // namespace

const std::string& Settings::drive_root(char drive) const {
  static const std::string none;
  if (drive < 'A' || drive > 'Z') return none;
  return drive_roots[static_cast<std::size_t>(drive - 'A')];
}

Settings read_settings(const char* const* entries, bool names_ignore_case) {
  Settings settings;
  // The character set's three sources, in the order they take precedence.
  std::string_view locales[3];
  for (; entries != nullptr && *entries != nullptr; ++entries) {
    const std::string_view entry = *entries;
    const std::size_t equals = entry.find('=');
    // A value that is empty counts as unset; so does an entry without a name (Windows keeps
    // hidden "=C:" entries).
    if (equals == 0 || equals == std::string_view::npos || equals + 1 == entry.size()) continue;
    const std::string_view name = entry.substr(0, equals);
    const std::string_view value = entry.substr(equals + 1);
    const auto is = [&](std::string_view wanted) {
      return same_name(name, wanted, names_ignore_case);
    };
    if (name.size() == 15 && same_name(name.substr(0, 14), "QUILMAR_DRIVE_", names_ignore_case)) {
      const char drive = names_ignore_case ? capital_letter(name[14]) : name[14];
      if (drive >= 'A' && drive <= 'Z') {
        settings.drive_roots[static_cast<std::size_t>(drive - 'A')] = value;
      }
    } else if (is("QUILMAR_PASSWORD")) {
      settings.password = value;
    } else if (is("NO_COLOR")) {
      settings.no_colour = true;
    } else if (is("QUILMAR_SOUND")) {
      // DOS batch files write OFF as readily as off.
      settings.sound_off = text_equal_ignoring_case(value, "off");
    } else if (is("TERM")) {
      settings.terminal_type = value;
    } else if (is("LC_ALL")) {
      locales[0] = value;
    } else if (is("LC_CTYPE")) {
      locales[1] = value;
    } else if (is("LANG")) {
      locales[2] = value;
    } else if (is("QUILMAR_NODE")) {
      settings.node = value;
    } else if (is("QUILMAR_DORINFO")) {
      settings.dorinfo_name = value;
    } else if (is("QUILMAR_WRITE")) {
      settings.drop_files = value;
    } else if (is("QUILMAR_DOOR_SYS_LINES")) {
      settings.door_sys_lines = value;
    } else if (is("QUILMAR_DOOR32_HANDLE")) {
      settings.door32_handle = value;
    }
  }
  for (const std::string_view locale : locales) {
    if (!locale.empty()) {
      settings.character_locale = locale;
      break;
    }
  }
  return settings;
}

}  // namespace quilmar
