// Paths spelled with drive letters and backslashes, as Windows and DOS spell them: the part of
// host/host_files.h that those hosts share, compiled by their folders alone.
#include "host/host_files.h"
#include "services/dos/dos_path.h"
#include "services/dos/text.h"

namespace quilmar {
namespace {

// Paths compare without regard to letter case, and either separator, as these hosts compare
// them.
bool same_path(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t index = 0; index < a.size(); ++index) {
    if (capital_letter(a[index]) != capital_letter(b[index]) &&
        !(is_separator(a[index]) && is_separator(b[index]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string host_join(const std::string& directory, const std::string& name) {
  if (!directory.empty() && is_separator(directory.back())) return directory + name;
  return directory + "\\" + name;
}

std::string host_directory_form(const std::string& path) {
  std::string form = path;
  while (form.size() > 3 && is_separator(form.back())) form.pop_back();
  // A drive alone is its root, not its current directory.
  if (form.size() == 2 && form[1] == ':') form.push_back('\\');
  return form;
}

std::optional<std::vector<std::string>> host_names_below(const std::string& root,
                                                         const std::string& path) {
  const std::string base = host_directory_form(root);
  const std::string inside = host_directory_form(path);
  if (same_path(inside, base)) return std::vector<std::string>();
  const std::string prefix = is_separator(base.back()) ? base : base + "\\";
  if (inside.size() <= prefix.size() ||
      !same_path(std::string_view(inside).substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  const std::vector<std::string_view> names =
      path_names(std::string_view(inside).substr(prefix.size()), "\\/");
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace quilmar
