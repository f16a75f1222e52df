#include "host/settings.h"

namespace quilmar {

const std::string& Settings::drive_root(char drive) const {
  static const std::string none;
  if (drive < 'A' || drive > 'Z') return none;
  return drive_roots[static_cast<std::size_t>(drive - 'A')];
}

Settings read_settings(const std::function<std::string(const std::string&)>& environment) {
  Settings settings;
  settings.password = environment("QUILMAR_PASSWORD");
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    settings.drive_roots[static_cast<std::size_t>(drive - 'A')] =
        environment(std::string("QUILMAR_DRIVE_") + drive);
  }
  settings.no_colour = !environment("NO_COLOR").empty();
  settings.sound_off = environment("QUILMAR_SOUND") == "off";
  settings.terminal_type = environment("TERM");
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    settings.character_locale = environment(name);
    if (!settings.character_locale.empty()) break;
  }
  settings.node = environment("QUILMAR_NODE");
  settings.dorinfo_name = environment("QUILMAR_DORINFO");
  return settings;
}

}  // namespace quilmar
