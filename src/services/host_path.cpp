#include "services/host_path.h"

#include <optional>
#include <utility>

#include "host/host.h"
#include "host/host_files.h"
#include "services/dos/dos_error.h"

namespace quilmar {
namespace {

// The command line's directories: the DOS text without its trailing separators, and as typed.
std::vector<std::pair<std::string, std::string>> typed_directories;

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
  for (const auto& [dos_directory, typed] : typed_directories) {
    if (dos_directory != directory) continue;
    auto host = host_native_directory(typed);
    if (host) rest = path.substr(separator + 1);
    return host;
  }
  return std::nullopt;
}

bool exists(const std::string& host_path) {
  const HostFileInfo info = host_file_info(host_path);
  raise_if_failed(info.error);
  return info.exists;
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
  const auto names = host_names_below(drive_root(drive), host_working_directory());
  if (!names) return {};
  std::vector<PathComponent> components;
  for (const std::string& name : *names) {
    components.push_back({eight_three_name(name), name, upper_case(name)});
  }
  return components;
}

}  // namespace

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
  if (!typed.empty())
    typed_directories.emplace_back(without_trailing_separators(dos_directory), typed);
}

void forget_typed_directories() {
  typed_directories.clear();
}

std::string find_host_file(const std::string& directory, const std::string& name) {
  const std::string capitals = upper_case(name);
  if (exists(host_join(directory, capitals))) return capitals;
  const auto names = host_directory_names(directory);
  if (!names) {
    // A directory that may be passed but not listed: try the other usual spelling.
    const std::string lower = lower_case(name);
    return exists(host_join(directory, lower)) ? lower : std::string();
  }
  const std::string* first_match = nullptr;
  for (const std::string& candidate : *names) {
    if (upper_case(candidate) != capitals) continue;
    if (candidate == name) return candidate;
    if (first_match == nullptr) first_match = &candidate;
  }
  return first_match == nullptr ? std::string() : *first_match;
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
      resolved.name = find_host_file(resolved.directory, std::string(file_name));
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
    const HostFileInfo info = host_file_info(next);
    raise_if_failed(info.error);
    if (!info.is_directory) throw RunError(missing_directory);
    resolved.directory = next;
  }
  const PathComponent& final_component = normal.components[last];
  std::string name = final_component.host_name;
  if (name.empty() && !wildcards_allowed) {
    name = find_host_file(resolved.directory, final_component.typed_name);
  }
  resolved.exists = !name.empty();
  resolved.name = name.empty() ? final_component.dos_name : name;
  return resolved;
}

}  // namespace quilmar
