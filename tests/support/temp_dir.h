#pragma once

#include <string>
#include <vector>

namespace quilmar::testing {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
// The names in a directory, sorted, without "." and "..".
std::vector<std::string> directory_names(const std::string& directory);
// Portable stand-ins for mkdir -p, chmod a-w / u+w, rm -f and cd, for tests on every host.
void make_directory(const std::string& path);
void set_read_only(const std::string& path, bool read_only = true);
void remove_file(const std::string& path);
std::string current_directory();
void change_directory(const std::string& path);

}  // namespace quilmar::testing
