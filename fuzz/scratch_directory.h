#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A directory of the fuzzer's own, in memory when the machine has /dev/shm, removed at exit.
inline const std::string& fuzz_scratch_directory() {
  static const std::string made = [] {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/quilmar-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  static const bool removed_at_exit = [] {
    std::atexit([] { std::filesystem::remove_all(made); });
    return true;
  }();
  (void)removed_at_exit;
  return made;
}
