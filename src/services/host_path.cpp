#include "services/host_path.h"

#include <utility>

#include "host/host_files.h"
#include "services/dos/dos_error.h"
#include "services/dos/text.h"
#include "services/reset_at_restart.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

// The working directory does not change while the program runs: asked for once.
struct WorkingDirectory {
  bool asked = false;
  HostStatus status;
  std::string path;
};
WorkingDirectory known_working_directory;
const ResetAtRestart reset_working_directory(forget_working_directory);

const WorkingDirectory& working_directory() {
  if (!known_working_directory.asked) {
    known_working_directory.status = host_working_directory(known_working_directory.path);
    known_working_directory.asked = true;
  }
  return known_working_directory;
}

// A step of a look-up that failed: its code and facts, kept or raised by the caller. A default
// one is no failure.
bool failed(const Failure& failure) {
  return failure.code != DosError::none;
}

Failure failure_of(const HostStatus& status) {
  return {status.error, {}, host_failure_reason(status)};
}

Failure info_of(const std::string& host_path, HostFileInfo& info) {
  const HostStatus status = host_file_info(host_path, info);
  return status.failed() ? failure_of(status) : Failure();
}

// Typed as the host spells paths: no drive letter and no backslash.
bool typed_in_host_form(std::string_view typed) {
  return typed.find('\\') == std::string_view::npos && split_drive(typed).drive == '\0';
}

std::vector<PathComponent> components_of(const std::vector<std::string>& names) {
  std::vector<PathComponent> components;
  for (const std::string& name : names) {
    components.push_back({eight_three_name(name), name, text_capitals(name)});
  }
  return components;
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

// The host directory of a drive: its drive setting, else the host's own drive of that letter
// (on a Unix host only C:, the root); 68 for a drive that does not exist.
Failure drive_root(char drive, std::string& root) {
  std::string mapped = run_settings().drive_root(drive);
  if (mapped.empty()) mapped = host_drive_directory(drive).value_or("");
  if (mapped.empty()) return {DosError::device_unavailable};
  root = host_directory_form(mapped);
  return {};
}

// Where a path starts on the host: a root directory, and the components below it that the path
// is taken from (none for a path from the root).
struct PathBase {
  std::string root;
  std::vector<PathComponent> components;
};

// The working directory, for a path relative to it: 76 when the host cannot give it, since a
// root in its place would be another directory's files.
Failure required_working_directory(const std::string*& path) {
  const WorkingDirectory& working = working_directory();
  if (working.status.failed()) return failure_of(working.status);
  path = &working.path;
  return {};
}

// A path with a drive letter and no separator after it ("C:NODE1") starts from that drive's
// current directory: the working directory when it lies inside the current drive, else the
// drive's root.
Failure drive_base(char drive, bool relative, PathBase& base) {
  if (Failure failure = drive_root(drive, base.root); failed(failure)) return failure;
  if (!relative) return {};
  if (drive != host_current_drive()) {
    // Another drive's own current directory, where the host keeps one (DOS).
    if (auto current = host_drive_working_directory(drive)) {
      if (auto names = host_names_below(base.root, *current))
        base.components = components_of(*names);
    }
    return {};
  }
  const std::string* working = nullptr;
  if (Failure failure = required_working_directory(working); failed(failure)) return failure;
  if (auto names = host_names_below(base.root, *working)) base.components = components_of(*names);
  return {};
}

// A path without a drive letter or a leading separator starts from the working directory,
// whatever drive C: is mapped to: below the current drive's root when it lies inside it, else
// below the host's own root.
Failure working_directory_base(PathBase& base) {
  const std::string* working = nullptr;
  if (Failure failure = required_working_directory(working); failed(failure)) return failure;
  const char drive = host_current_drive();
  const std::string& mapped = run_settings().drive_root(drive);
  if (!mapped.empty()) {
    const std::string root = host_directory_form(mapped);
    if (auto names = host_names_below(root, *working)) {
      base = {root, components_of(*names)};
      return {};
    }
  }
  const std::string root = host_directory_form(host_drive_directory(drive).value_or(*working));
  if (auto names = host_names_below(root, *working)) {
    base = {root, components_of(*names)};
    return {};
  }
  return {DosError::path_not_found};
}

// The host directories in `directory` that a component of a DOS path is: those that are its
// whole name but for letter case; for a component within 8.3, when none is, those whose 8.3
// form it is. A name is found only when it is that name: the caller takes exactly one, never a
// pick of several.
Failure find_host_directories(const std::string& directory, const PathComponent& component,
                              std::vector<std::string>& matches) {
  const bool cut = component.typed_name != component.dos_name;
  std::vector<std::string> names;
  std::vector<std::string> by_normal_form;
  matches.clear();
  if (host_names_are_dos_names()) {
    // The host finds the 8.3 name itself: the one name there is.
    names = {component.dos_name};
  } else if (host_directory_names(directory, names).failed()) {
    // A directory that may be passed but not listed: the name in its two usual spellings.
    names = {component.typed_name, text_small_letters(component.typed_name)};
    if (names[1] == names[0]) names.pop_back();
  }
  for (const std::string& name : names) {
    const bool is_whole_name =
        text_capitals(name) == component.typed_name || host_names_are_dos_names();
    // A name the DOS rules would cut is found only by its whole name: its 8.3 form is shared
    // by every neighbour that starts alike.
    if (!is_whole_name && (cut || eight_three_name(name) != component.dos_name)) continue;
    HostFileInfo info;
    if (Failure failure = info_of(host_join(directory, name), info); failed(failure)) {
      return failure;
    }
    if (info.is_directory) (is_whole_name ? matches : by_normal_form).push_back(name);
  }
  if (matches.empty()) matches = std::move(by_normal_form);
  return {};
}

// The host name in `directory` that is `name` but for letter case: the one spelled in capitals
// wins, then the one spelled as given, then the first in byte order; empty when there is none.
// `info` gets what the host says of the name found.
Failure find_host_file(const std::string& directory, const std::string& name,
                       std::string& found_name, HostFileInfo& info) {
  const std::string capitals = text_capitals(name);
  found_name.clear();
  if (Failure failure = info_of(host_join(directory, capitals), info); failed(failure)) {
    return failure;
  }
  if (info.exists) {
    found_name = capitals;
    return {};
  }
  std::vector<std::string> names;
  const bool listed = !host_directory_names(directory, names).failed();
  std::string candidate_found;
  if (!listed) {
    // A directory that may be passed but not listed: try the other usual spelling.
    candidate_found = text_small_letters(name);
  } else {
    for (const std::string& candidate : names) {
      if (text_capitals(candidate) != capitals) continue;
      if (candidate_found.empty() || candidate == name) candidate_found = candidate;
      if (candidate == name) break;
    }
  }
  if (candidate_found.empty()) return {};
  if (Failure failure = info_of(host_join(directory, candidate_found), info); failed(failure)) {
    return failure;
  }
  // A symbolic link that points nowhere yet is still the name found.
  if (info.exists || listed) found_name = candidate_found;
  return {};
}

// A directory typed as the host spells it, up to the name that became component `index` of its
// normal form: the path as the sysop typed it. Empty when the typed text does not show that name.
std::string typed_through(std::string_view typed, const NormalPath& normal, std::size_t index) {
  // The working directory's components come first; each typed name after them lands on the
  // stack of names, and a .. takes the last one off again.
  std::size_t known = 0;
  while (known < normal.components.size() && !normal.components[known].host_name.empty()) ++known;
  std::vector<std::size_t> name_ends;
  for (std::size_t start = 0; start <= typed.size();) {
    std::size_t end = typed.find('/', start);
    if (end == std::string_view::npos) end = typed.size();
    const std::string_view name = typed.substr(start, end - start);
    if (name == "..") {
      if (!name_ends.empty()) name_ends.pop_back();
    } else if (!name.empty() && name != ".") {
      name_ends.push_back(end);
    }
    start = end + 1;
  }
  if (index < known || index - known >= name_ends.size()) return {};
  return std::string(typed.substr(0, name_ends[index - known]));
}

// The host directory of the directories of `normal`, from `base`, down to (not with) component
// `end`: each name of the path found by find_host_directories. A failure names the path as
// `typed` shows it when that is in the host's form.
Failure find_directories(const NormalPath& normal, std::size_t end, std::string& directory,
                         DosError missing_directory, std::string_view typed = {}) {
  for (std::size_t index = 0; index < end; ++index) {
    const PathComponent& component = normal.components[index];
    if (!component.host_name.empty()) {
      // A directory of the working directory: known to be there.
      directory = host_join(directory, component.host_name);
      continue;
    }
    std::vector<std::string> names;
    if (Failure failure = find_host_directories(directory, component, names); failed(failure)) {
      return failure;
    }
    if (names.size() > 1) {
      // Two directories the sysop may have meant: using either could hand one caller's data to
      // another's door.
      std::string shown = typed_in_host_form(typed) ? typed_through(typed, normal, index) : "";
      if (shown.empty()) shown = normal.text_through(index);
      return {missing_directory,
              shown + " matches more than one directory: " + names_listed(names)};
    }
    if (names.empty()) return {missing_directory};
    directory = host_join(directory, names.front());
  }
  return {};
}

// The normal form of a typed DOS path on the host, and where it starts there.
Failure normal_form(std::string_view typed, NormalPath& normal, std::string& root) {
  const DriveAndRest parts = split_drive(typed);
  const bool relative = parts.rest.empty() || !is_separator(parts.rest.front());
  const char drive = parts.drive == '\0' ? host_current_drive() : parts.drive;
  PathBase base;
  const Failure failure = parts.drive == '\0' && relative ? working_directory_base(base)
                                                          : drive_base(drive, relative, base);
  if (failed(failure)) return failure;
  std::optional<NormalPath> formed = normalise_dos_path(parts.rest, drive, base.components);
  if (!formed) return {DosError::bad_file_name};
  normal = std::move(*formed);
  root = base.root;
  return {};
}

[[noreturn]] void raise_about(const Failure& failure, std::string_view path,
                              const ResolvedDirectory* directory) {
  raise_failure(failure.code,
                failure.subject.empty() ? path_as_typed(path, directory) : failure.subject,
                failure.host_reason);
}

}  // namespace

void raise_if_failed(const HostStatus& status, std::string_view subject) {
  if (status.failed()) raise_failure(status.error, subject, host_failure_reason(status));
}

std::string HostPath::full() const {
  return host_join(directory, name);
}

void forget_working_directory() {
  known_working_directory = WorkingDirectory();
}

ResolvedDirectory resolve_directory(std::string_view dos_directory, std::string_view typed) {
  ResolvedDirectory resolved;
  resolved.typed = std::string(typed);
  // The host says what it resolves as typed: on a Unix host a path in its own form, on
  // Windows any path Windows resolves.
  if (auto host = host_native_directory(resolved.typed, working_directory().path)) {
    resolved.state = DirectoryState::as_typed;
    resolved.host = std::move(*host);
    return resolved;
  }
  NormalPath normal;
  std::string directory;
  Failure failure = normal_form(dos_directory, normal, directory);
  if (!failed(failure)) {
    failure = find_directories(normal, normal.components.size(), directory,
                               DosError::path_not_found, resolved.typed);
  }
  if (failed(failure)) {
    resolved.state = DirectoryState::not_there;
    resolved.failure = std::move(failure);
    return resolved;
  }
  resolved.state = DirectoryState::by_dos_name;
  resolved.host = std::move(directory);
  resolved.dos_length = normal.text().size();
  return resolved;
}

HostPath resolve_host_path(std::string_view path, DosError missing_directory,
                           const ResolvedDirectory* directory) {
  HostPath resolved;
  std::string file_name;
  const bool in_resolved_directory =
      directory != nullptr && directory->state != DirectoryState::unresolved;
  if (in_resolved_directory) {
    if (directory->state == DirectoryState::not_there)
      raise_about(directory->failure, path, directory);
    file_name = std::string(last_name(path));
    if (directory->state == DirectoryState::by_dos_name &&
        directory->dos_length + 1 + eight_three_name(file_name).size() > dos_path_max_length) {
      raise_failure(DosError::bad_file_name, path_as_typed(path, directory));
    }
    resolved.directory = directory->host;
  } else {
    NormalPath normal;
    Failure failure = normal_form(path, normal, resolved.directory);
    if (!failed(failure) && normal.components.empty()) {
      // The root itself: it exists as a directory, never as a file.
      resolved.name = ".";
      resolved.exists = true;
      return resolved;
    }
    if (!failed(failure)) {
      failure = find_directories(normal, normal.components.size() - 1, resolved.directory,
                                 missing_directory);
    }
    if (failed(failure)) raise_about(failure, path, nullptr);
    const PathComponent& last = normal.components.back();
    if (!last.host_name.empty()) {
      // The working directory itself.
      resolved.name = last.host_name;
      resolved.exists = true;
      const Failure info = info_of(resolved.full(), resolved.info);
      if (failed(info)) raise_about(info, path, nullptr);
      return resolved;
    }
    file_name = last.typed_name;
  }
  const Failure failure =
      find_host_file(resolved.directory, file_name, resolved.name, resolved.info);
  if (failed(failure)) raise_about(failure, path, directory);
  resolved.exists = !resolved.name.empty();
  if (!resolved.exists) resolved.name = eight_three_name(file_name);
  return resolved;
}

std::string path_as_typed(std::string_view dos_path, const ResolvedDirectory* directory) {
  if (directory == nullptr || directory->typed.empty() || !typed_in_host_form(directory->typed)) {
    return text_capitals(dos_path);
  }
  const std::string name = text_capitals(last_name(dos_path));
  const std::string shown = without_trailing_separators(directory->typed);
  return shown.empty() ? "/" + name : shown + "/" + name;
}

}  // namespace quilmar
