#pragma once

#include <array>
#include <string>

namespace quilmar {

// The environment settings, read once where the host is wired and handed to the program.
// An empty value counts as unset.
struct Settings {
  std::string password;                     // QUILMAR_PASSWORD
  std::array<std::string, 26> drive_roots;  // QUILMAR_DRIVE_A to QUILMAR_DRIVE_Z
  bool no_colour = false;                   // NO_COLOR
  bool sound_off = false;                   // QUILMAR_SOUND=off
  std::string terminal_type;                // TERM
  std::string character_locale;             // LC_ALL, else LC_CTYPE, else LANG
  std::string node;                         // QUILMAR_NODE, checked where it is used
  std::string dorinfo_name;                 // QUILMAR_DORINFO, likewise
  std::string drop_files;                   // QUILMAR_WRITE, likewise
  std::string door_sys_lines;               // QUILMAR_DOOR_SYS_LINES, likewise
  std::string door32_handle;                // QUILMAR_DOOR32_HANDLE, likewise

  // The directory a drive letter (A-Z) is mapped to; empty when it is not.
  const std::string& drive_root(char drive) const;
};

// The settings from an environment's NAME=VALUE entries (ending with a null pointer), read in
// one pass. Names match exactly, or ignoring letter case where the host's names do (Windows).
Settings read_settings(const char* const* entries, bool names_ignore_case);

}  // namespace quilmar
