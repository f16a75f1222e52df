#include "services/host_path.h"

#include <optional>
#include <utility>

#include "host/host.h"
#include "host/host_files.h"
#include "services/dos/dos_error.h"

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
std::optional<std::string> known_working_directory;

const std::string& working_directory() {
  if (!known_working_directory) known_working_directory = host_working_directory();
  return *known_working_directory;
}

std::string without_trailing_separators(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/')) --end;
  return std::string(path.substr(0, end));
}

// The host directory of a path typed for a directory of the command line, when it exists on
// the host as typed; the rest of the path after that directory goes to `rest`.
std::optional<std::string> typed_host_directory(std::string_view path, std::string_view& rest) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string directory = without_trailing_separators(path.substr(0, separator + 1));
  for (TypedDirectory& typed : typed_directories) {
    if (typed.dos_directory != directory) continue;
    if (!typed.host) typed.host = host_native_directory(typed.typed, working_directory());
    if (*typed.host) rest = path.substr(separator + 1);
    return *typed.host;
  }
  return std::nullopt;
}

bool exists(const std::string& host_path) {
  return checked_info(host_path).exists;
}

std::string upper_case(std::string name) {
  for (char& byte : name) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 32);
  }
  return name;
}

std::string lower_case(std::string name) {
  for (char& byte : name) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
  }
  return name;
}

// The working directory as components of the current drive, when it lies inside that drive.
std::vector<PathComponent> current_directory_of(char drive) {
  if (drive != host_current_drive()) return {};
  const auto names = host_names_below(drive_root(drive), working_directory());
  if (!names) return {};
  std::vector<PathComponent> components;
  for (const std::string& name : *names) {
    components.push_back({eight_three_name(name), name, upper_case(name)});
  }
  return components;
}

}  // namespace

HostFileInfo checked_info(const std::string& host_path) {
  const HostFileInfo info = host_file_info(host_path);
  raise_if_failed(info.error);
  return info;
}

std::string HostPath::full() const {
  return host_join(directory, name);
}

std::string drive_root(char drive) {
  std::string mapped = installed_host().settings->drive_root(drive);
  if (mapped.empty()) mapped = host_drive_directory(drive).value_or("");
  if (mapped.empty()) throw RunError(DosError::device_unavailable);
  return host_directory_form(mapped);
}

void note_typed_directory(const std::string& dos_directory, const std::string& typed) {
  if (!typed.empty()) {
    typed_directories.push_back({without_trailing_separators(dos_directory), typed, {}});
  }
}

void forget_typed_directories() {
  typed_directories.clear();
  known_working_directory.reset();
}

std::string find_host_file(const std::string& directory, const std::string& name,
                           HostFileInfo& info) {
  const std::string capitals = upper_case(name);
  info = checked_info(host_join(directory, capitals));
  if (info.exists) return capitals;
  const auto names = host_directory_names(directory);
  std::string found;
  if (!names) {
    // A directory that may be passed but not listed: try the other usual spelling.
    found = lower_case(name);
  } else {
    for (const std::string& candidate : *names) {
      if (upper_case(candidate) != capitals) continue;
      if (found.empty() || candidate == name) found = candidate;
      if (candidate == name) break;
    }
  }
  if (found.empty()) return found;
  info = checked_info(host_join(directory, found));
  // A symbolic link that points nowhere yet is still the name found.
  return info.exists || names ? found : std::string();
}

std::string find_host_name(const std::string& directory, const std::string& dos_name,
                           const std::string& typed_name) {
  // The name spelled exactly as its normal form wins anyway, and is the usual case.
  if (exists(host_join(directory, dos_name))) return dos_name;
  const auto names = host_directory_names(directory);
  if (!names) {
    // A directory that may be passed but not listed: try the other usual spelling.
    const std::string lower = lower_case(dos_name);
    return exists(host_join(directory, lower)) ? lower : std::string();
  }
  const std::string* first_match = nullptr;
  const std::string* typed_match = nullptr;
  for (const std::string& name : *names) {
    if (name == dos_name) return name;
    if (eight_three_name(name) != dos_name) continue;
    if (first_match == nullptr) first_match = &name;
    if (typed_match == nullptr && upper_case(name) == typed_name) typed_match = &name;
  }
  if (typed_match != nullptr) return *typed_match;
  return first_match == nullptr ? std::string() : *first_match;
}

std::vector<std::string> find_host_names_matching(const std::string& directory,
                                                  const std::string& dos_pattern) {
  std::vector<std::string> matches;
  const auto names = host_directory_names(directory);
  if (!names) return matches;
  for (const std::string& name : *names) {
    if (name.front() != '.' && dos_wildcard_match(dos_pattern, eight_three_name(name))) {
      matches.push_back(name);
    }
  }
  return matches;
}

HostPath resolve_host_path(std::string_view typed, bool wildcards_allowed,
                           DosError missing_directory) {
  std::string_view file_name;
  if (!wildcards_allowed) {
    if (auto directory = typed_host_directory(typed, file_name); directory && !file_name.empty()) {
      HostPath resolved;
      resolved.directory = *directory;
      resolved.name = find_host_file(resolved.directory, std::string(file_name), resolved.info);
      resolved.exists = !resolved.name.empty();
      if (!resolved.exists) resolved.name = eight_three_name(file_name);
      return resolved;
    }
  }
  const DriveAndRest parts = split_drive(typed);
  const char drive = parts.drive == '\0' ? host_current_drive() : parts.drive;
  const std::string root = drive_root(drive);
  const NormalPath normal =
      normalise_dos_path(parts.rest, drive, current_directory_of(drive), wildcards_allowed);

  HostPath resolved;
  resolved.directory = root;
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
    const std::string name =
        find_host_name(resolved.directory, component.dos_name, component.typed_name);
    if (name.empty()) throw RunError(missing_directory);
    const std::string next = host_join(resolved.directory, name);
    if (!checked_info(next).is_directory) throw RunError(missing_directory);
    resolved.directory = next;
  }
  const PathComponent& final_component = normal.components[last];
  std::string name = final_component.host_name;
  if (name.empty() && !wildcards_allowed) {
    name = find_host_file(resolved.directory, final_component.typed_name, resolved.info);
  }
  resolved.exists = !name.empty();
  resolved.name = name.empty() ? final_component.dos_name : name;
  return resolved;
}

}  // namespace quilmar
