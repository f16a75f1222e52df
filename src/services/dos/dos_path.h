#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar {

// One directory or file name of a path: its DOS normal form, the host's spelling when that is
// already known (the components of the working directory), and the name as typed in capitals,
// which tells apart long host names that share a normal form.
struct PathComponent {
  std::string dos_name;
  std::string host_name;
  std::string typed_name;
};

// A path in DOS normal form: drive letter and components from the drive's root.
struct NormalPath {
  char drive = 'C';
  std::vector<PathComponent> components;

  // "C:\SRV\BBS\DORINFO1.DEF"; the root alone is "C:\".
  std::string text() const;
  // The path down to and with component `last` (0-based): "C:\SRV\BBS".
  std::string text_through(std::size_t last) const;
};

inline constexpr std::size_t dos_path_max_length = 128;

// A typed path split into its drive ('\0' when none is named) and the rest.
struct DriveAndRest {
  char drive = '\0';
  std::string_view rest;
};
DriveAndRest split_drive(std::string_view typed);

// The names of a path between its separators (any byte of `separators`), empty ones left out.
std::vector<std::string_view> path_names(std::string_view path, std::string_view separators);

// A backslash or a slash: DOS takes both.
bool is_separator(char byte);
// A path without the separators at its end.
std::string without_trailing_separators(std::string_view path);
// The name after a path's last separator: the whole path when it has none.
std::string_view last_name(std::string_view path);
// A directory as a prefix for a name: a backslash added to one that does not end in one; an
// empty directory (the current one) stays empty.
std::string with_trailing_backslash(std::string_view directory);

// The 8.3 normal form of one name: capitals, a dot inserted before a ninth character of the
// base name, the extension cut to three characters. Used for typed names and host names alike.
std::string eight_three_name(std::string_view name);

// The normal form of `rest` on `drive`, taken from `current_directory` when relative. Nothing
// (a bad file name, 64) for a forbidden character, a wildcard (a pattern is never a path here),
// a parent above the root, a component beginning with a dot, or a result longer than 128
// characters.
std::optional<NormalPath> normalise_dos_path(std::string_view rest, char drive,
                                             const std::vector<PathComponent>& current_directory);

}  // namespace quilmar
