#include "services/host_path.h"

#include <optional>
#include <utility>

#include "host/host_files.h"
#include "services/dos/dos_error.h"
#include "services/dos/text.h"
#include "services/failure_subject.h"
#include "services/reset_at_restart.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

// The command line's directories: the DOS text without its trailing separators, as typed, and
// the host directory that stands for it once it has been looked up (each only once a run).
struct TypedDirectory {
  std::string dos_directory;
  std::string typed;
  std::optional<std::optional<std::string>> host;
};
std::vector<TypedDirectory> typed_directories;

// The working directory does not change while the program runs: asked for once.
struct WorkingDirectory {
  bool asked = false;
  DosError error = DosError::none;
  std::string path;
};
WorkingDirectory known_working_directory;
const ResetAtRestart reset_directories(forget_typed_directories);

const WorkingDirectory& working_directory() {
  if (!known_working_directory.asked) {
    known_working_directory.error = host_working_directory(known_working_directory.path);
    known_working_directory.asked = true;
  }
  return known_working_directory;
}

// The working directory, for a path relative to it: 76 when the host cannot give it, since a
// root in its place would be another directory's files.
const std::string& required_working_directory() {
  const WorkingDirectory& working = working_directory();
  raise_if_failed(working.error);
  return working.path;
}

std::string without_trailing_separators(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/')) --end;
  return std::string(path.substr(0, end));
}

bool is_separator(char byte) {
  return byte == '\\' || byte == '/';
}

// Typed as the host spells paths: no drive letter and no backslash.
bool typed_in_host_form(std::string_view typed) {
  return typed.find('\\') == std::string_view::npos && split_drive(typed).drive == '\0';
}

// The host directory of a path typed for a directory of the command line, when it exists on
// the host as typed; the rest of the path after that directory goes to `rest`.
std::optional<std::string> typed_host_directory(std::string_view path, std::string_view& rest) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string directory = without_trailing_separators(path.substr(0, separator + 1));
  for (TypedDirectory& typed : typed_directories) {
    if (typed.dos_directory != directory) continue;
    if (!typed.host) typed.host = host_native_directory(typed.typed, working_directory().path);
    if (*typed.host) rest = path.substr(separator + 1);
    return *typed.host;
  }
  return std::nullopt;
}

// At most three names, then "...".
std::string names_listed(const std::vector<std::string>& names) {
  constexpr std::size_t most_listed = 3;
  std::string listed;
  for (std::size_t index = 0; index < names.size() && index < most_listed; ++index) {
    if (index > 0) listed += ", ";
    listed += names[index];
  }
  return names.size() > most_listed ? listed + ", ..." : listed;
}

std::vector<PathComponent> components_of(const std::vector<std::string>& names) {
  std::vector<PathComponent> components;
  for (const std::string& name : names) {
    components.push_back({eight_three_name(name), name, text_capitals(name)});
  }
  return components;
}

// Where a path starts on the host: a root directory, and the components below it that the path
// is taken from (none for a path from the root).
struct PathBase {
  std::string root;
  std::vector<PathComponent> components;
};

// A path with a drive letter and no separator after it ("C:NODE1") starts from that drive's
// current directory: the working directory when it lies inside the current drive, else the
// drive's root.
PathBase drive_base(char drive, bool relative) {
  PathBase base{drive_root(drive), {}};
  if (!relative || drive != host_current_drive()) return base;
  if (auto names = host_names_below(base.root, required_working_directory())) {
    base.components = components_of(*names);
  }
  return base;
}

// A path without a drive letter or a leading separator starts from the working directory,
// whatever drive C: is mapped to: below the current drive's root when it lies inside it, else
// below the host's own root.
PathBase working_directory_base() {
  const std::string& working = required_working_directory();
  const char drive = host_current_drive();
  const std::string& mapped = run_settings().drive_root(drive);
  if (!mapped.empty()) {
    const std::string root = host_directory_form(mapped);
    if (auto names = host_names_below(root, working)) return {root, components_of(*names)};
  }
  const std::string root = host_directory_form(host_drive_directory(drive).value_or(working));
  if (auto names = host_names_below(root, working)) return {root, components_of(*names)};
  raise_failure(DosError::path_not_found);
}

}  // namespace

HostFileInfo checked_info(const std::string& host_path) {
  HostFileInfo info;
  raise_if_failed(host_file_info(host_path, info));
  return info;
}

std::string HostPath::full() const {
  return host_join(directory, name);
}

std::string drive_root(char drive) {
  std::string mapped = run_settings().drive_root(drive);
  if (mapped.empty()) mapped = host_drive_directory(drive).value_or("");
  if (mapped.empty()) raise_failure(DosError::device_unavailable);
  return host_directory_form(mapped);
}

void note_typed_directory(const std::string& dos_directory, const std::string& typed) {
  if (!typed.empty()) {
    typed_directories.push_back({without_trailing_separators(dos_directory), typed, {}});
  }
}

void forget_typed_directories() {
  typed_directories.clear();
  known_working_directory = WorkingDirectory();
}

std::string find_host_file(const std::string& directory, const std::string& name,
                           HostFileInfo& info) {
  const std::string capitals = text_capitals(name);
  info = checked_info(host_join(directory, capitals));
  if (info.exists) return capitals;
  std::vector<std::string> names;
  const bool listed = host_directory_names(directory, names) == DosError::none;
  std::string found;
  if (!listed) {
    // A directory that may be passed but not listed: try the other usual spelling.
    found = text_small_letters(name);
  } else {
    for (const std::string& candidate : names) {
      if (text_capitals(candidate) != capitals) continue;
      if (found.empty() || candidate == name) found = candidate;
      if (candidate == name) break;
    }
  }
  if (found.empty()) return found;
  info = checked_info(host_join(directory, found));
  // A symbolic link that points nowhere yet is still the name found.
  return info.exists || listed ? found : std::string();
}

std::vector<std::string> find_host_directories(const std::string& directory,
                                               const PathComponent& component) {
  const bool cut = component.typed_name != component.dos_name;
  std::vector<std::string> names;
  std::vector<std::string> whole;
  std::vector<std::string> by_normal_form;
  if (host_directory_names(directory, names) != DosError::none) {
    // A directory that may be passed but not listed: the name in its two usual spellings.
    names = {component.typed_name, text_small_letters(component.typed_name)};
    if (names[1] == names[0]) names.pop_back();
  }
  for (const std::string& name : names) {
    const bool is_whole_name = text_capitals(name) == component.typed_name;
    // A name the DOS rules would cut is found only by its whole name: its 8.3 form is shared
    // by every neighbour that starts alike.
    if (!is_whole_name && (cut || eight_three_name(name) != component.dos_name)) continue;
    if (!checked_info(host_join(directory, name)).is_directory) continue;
    (is_whole_name ? whole : by_normal_form).push_back(name);
  }
  return whole.empty() ? by_normal_form : whole;
}

std::string path_as_typed(std::string_view dos_path) {
  const std::size_t separator = dos_path.find_last_of("\\/");
  if (separator == std::string_view::npos) return text_capitals(dos_path);
  const std::string directory = without_trailing_separators(dos_path.substr(0, separator + 1));
  for (const TypedDirectory& typed : typed_directories) {
    if (typed.dos_directory != directory || !typed_in_host_form(typed.typed)) continue;
    const std::string name = text_capitals(dos_path.substr(separator + 1));
    const std::string shown = without_trailing_separators(typed.typed);
    return shown.empty() ? "/" + name : shown + "/" + name;
  }
  return text_capitals(dos_path);
}

HostPath resolve_host_path(std::string_view typed, DosError missing_directory) {
  std::string_view file_name;
  if (auto directory = typed_host_directory(typed, file_name); directory && !file_name.empty()) {
    HostPath resolved;
    resolved.directory = *directory;
    resolved.name = find_host_file(resolved.directory, std::string(file_name), resolved.info);
    resolved.exists = !resolved.name.empty();
    if (!resolved.exists) resolved.name = eight_three_name(file_name);
    return resolved;
  }
  const DriveAndRest parts = split_drive(typed);
  const bool relative = parts.rest.empty() || !is_separator(parts.rest.front());
  const char drive = parts.drive == '\0' ? host_current_drive() : parts.drive;
  const PathBase base =
      parts.drive == '\0' && relative ? working_directory_base() : drive_base(drive, relative);
  const NormalPath normal = normalise_dos_path(parts.rest, drive, base.components, false);

  HostPath resolved;
  resolved.directory = base.root;
  if (normal.components.empty()) {
    // The root itself: it exists as a directory, never as a file.
    resolved.name = ".";
    resolved.exists = true;
    return resolved;
  }
  const std::size_t last = normal.components.size() - 1;
  for (std::size_t index = 0; index < last; ++index) {
    const PathComponent& component = normal.components[index];
    if (!component.host_name.empty()) {
      // A directory of the working directory: known to be there.
      resolved.directory = host_join(resolved.directory, component.host_name);
      continue;
    }
    const std::vector<std::string> names = find_host_directories(resolved.directory, component);
    if (names.size() > 1) {
      // Two directories the sysop may have meant: using either could hand one caller's data
      // to another's door.
      note_failure_subject(normal.text_through(index) +
                           " matches more than one directory: " + names_listed(names));
    }
    if (names.size() != 1) raise_failure(missing_directory);
    resolved.directory = host_join(resolved.directory, names.front());
  }
  const PathComponent& final_component = normal.components[last];
  std::string name = final_component.host_name;
  if (name.empty()) {
    name = find_host_file(resolved.directory, final_component.typed_name, resolved.info);
  }
  resolved.exists = !name.empty();
  resolved.name = name.empty() ? final_component.dos_name : name;
  return resolved;
}

}  // namespace quilmar
