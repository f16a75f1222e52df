/*
 * Gives tests scratch directories and small file helpers. A TempDir claims a new directory when
 * built and deletes the whole tree when destroyed; the free functions take plain path strings, so
 * they work on its paths or others.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quilmar::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  const fs::path parent =
      base != nullptr && base[0] != '\0' ? fs::path(base) : fs::temp_directory_path();
  static unsigned counter = 0;
  const auto seed =
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFF);
  for (;;) {
    const fs::path candidate =
        parent / ("qm" + std::to_string(seed) + "-" + std::to_string(counter++));
    std::error_code error;
    // create_directory returns false without an error when the directory already exists, so the
    // loop tries the next number; only a directory made here is taken.
    if (fs::create_directory(candidate, error)) {
      path_ = fs::canonical(candidate).generic_string();
      return;
    }
    if (error && error != std::errc::file_exists)
      throw std::runtime_error("no temporary directory");
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only entries would survive remove_all for an unprivileged user.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Done before the increment, which is what descends into a directory, so one that was
    // unreadable can be opened by then.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool file_exists(const std::string& path) {
  std::error_code ignored;
  // The link itself is examined, so a dangling symbolic link counts as existing; a failed query
  // gives none and counts as absent.
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found &&
         fs::symlink_status(path, ignored).type() != fs::file_type::none;
}

std::vector<std::string> directory_names(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void make_directory(const std::string& path) {
  std::error_code ignored;
  fs::create_directories(path, ignored);
}

void set_read_only(const std::string& path, bool read_only) {
  // Write permission returns to all three classes: 0644 becomes 0444, then 0666.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  read_only ? fs::perm_options::remove : fs::perm_options::add);
}

void remove_file(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

std::string current_directory() {
  return fs::current_path().generic_string();
}

void change_directory(const std::string& path) {
  fs::current_path(path);
}

}  // namespace quilmar::testing
