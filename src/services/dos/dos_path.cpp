/*
 * Turns typed DOS paths into a normal form of drive letter and capital 8.3 names. split_drive
 * takes the drive off, and normalise_dos_path works on the rest: it walks the names from
 * path_names and pushes or pops components, starting from a copy of the working directory or from
 * the root. A path it refuses gives an empty optional. The string_view results point into the
 * caller's text, which must outlive them.
 */
#include "services/dos/dos_path.h"

#include "services/dos/text.h"

namespace quilmar {
namespace {

// The parameter is unsigned so that bytes from 128 up are not taken for control codes where char
// is signed.
bool is_forbidden(unsigned char byte) {
  if (byte < 32) return true;
  switch (byte) {
    case '"':
    case '+':
    case ',':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
    case '|':
      return true;
    default:
      return false;
  }
}

bool is_wildcard(char byte) {
  return byte == '*' || byte == '?';
}

struct BaseAndExtension {
  std::string_view base;
  std::string_view extension;
};

BaseAndExtension split_name(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

bool is_separator(char byte) {
  return byte == '\\' || byte == '/';
}

std::string without_trailing_separators(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && is_separator(path[end - 1])) --end;
  return std::string(path.substr(0, end));
}

std::string_view last_name(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string with_trailing_backslash(std::string_view directory) {
  std::string prefix(directory);
  if (!prefix.empty() && prefix.back() != '\\') prefix.push_back('\\');
  return prefix;
}

std::vector<std::string_view> path_names(std::string_view path, std::string_view separators) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string NormalPath::text() const {
  // The root needs its own case: size() - 1 would wrap round with no components, and text_through
  // would give "C:" without the backslash.
  return components.empty() ? std::string{drive, ':', '\\'} : text_through(components.size() - 1);
}

std::string NormalPath::text_through(std::size_t last) const {
  std::string joined{drive, ':'};
  for (std::size_t index = 0; index <= last && index < components.size(); ++index) {
    joined.append("\\").append(components[index].dos_name);
  }
  return joined;
}

DriveAndRest split_drive(std::string_view typed) {
  if (typed.size() >= 2 && typed[1] == ':') {
    const char letter = capital_letter(typed[0]);
    // Anything but a letter before the colon stays in the rest, where normalise_dos_path refuses
    // the colon as forbidden.
    if (letter >= 'A' && letter <= 'Z') return {letter, typed.substr(2)};
  }
  return {'\0', typed};
}

std::string eight_three_name(std::string_view name) {
  const std::string capitals = text_capitals(name);
  BaseAndExtension parts = split_name(capitals);
  std::string base(parts.base);
  std::string extension(parts.extension);
  if (base.size() > 8) {
    // The tail of a base over eight characters replaces the typed extension: LONGFILENAME.TXT
    // becomes LONGFILE.NAM. It is copied before the base is cut.
    extension = base.substr(8);
    base.resize(8);
  }
  const std::size_t inner_dot = extension.find('.');
  // The extension ends at the name's second dot: A.B.C gives A.B.
  if (inner_dot != std::string::npos) extension.resize(inner_dot);
  if (extension.size() > 3) extension.resize(3);
  return extension.empty() ? base : base + "." + extension;
}

std::optional<NormalPath> normalise_dos_path(std::string_view rest, char drive,
                                             const std::vector<PathComponent>& current_directory) {
  NormalPath path;
  path.drive = drive;
  if (rest.empty() || !is_separator(rest.front())) path.components = current_directory;
  for (const std::string_view name : path_names(rest, "\\/")) {
    for (char byte : name) {
      if (is_forbidden(static_cast<unsigned char>(byte)) || is_wildcard(byte)) return std::nullopt;
    }
    if (name == ".") continue;
    if (name == "..") {
      if (path.components.empty()) return std::nullopt;
      path.components.pop_back();
      continue;
    }
    // path_names leaves out empty names, so front() has a byte to read.
    if (name.front() == '.') return std::nullopt;
    path.components.push_back({eight_three_name(name), {}, text_capitals(name)});
  }
  // Measured once each ".." is resolved, so a long typed path passes when its result is short
  // enough.
  if (path.text().size() > dos_path_max_length) return std::nullopt;
  return path;
}

}  // namespace quilmar
