// The shape of the source tree: what each layer may include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace quilmar::testing {
namespace {

namespace fs = std::filesystem;

const fs::path source_root = fs::path(QUILMAR_SOURCE_DIR) / "src";

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string header;
  bool system;
};

std::vector<Include> all_includes() {
  const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(source_root)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = fs::relative(entry.path(), source_root).generic_string();
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string text; std::getline(in, text);) {
      ++number;
      std::smatch match;
      if (std::regex_search(text, match, include_line)) {
        includes.push_back({file, number, match[2].str(), match[1].str() == "<"});
      }
    }
  }
  return includes;
}

bool inside_host(const std::string& file) {
  return file.rfind("host/", 0) == 0;
}

// A module is a header with its source file: "services/files".
std::string module_of(const std::string& file) {
  return file.substr(0, file.rfind('.'));
}

TEST(House, OnlyTheHostIncludesOperatingSystemHeaders) {
  const std::regex operating_system(
      R"(^(unistd|fcntl|termios|poll|dirent|signal|csignal|errno|cerrno|dlfcn|langinfo|spawn|)"
      R"(pthread|time|curses|ncurses|term|windows|winbase|io|direct|mmsystem)\.h$|)"
      R"(^(csignal|cerrno)$|^(sys|linux|alsa|asm)/)");
  for (const Include& include : all_includes()) {
    if (!include.system || inside_host(include.file)) continue;
    EXPECT_FALSE(std::regex_search(include.header, operating_system))
        << include.file << ":" << include.line << " includes <" << include.header << ">";
  }
}

TEST(House, TheDosModelIncludesNothingButItself) {
  for (const Include& include : all_includes()) {
    if (include.system || include.file.rfind("services/dos/", 0) != 0) continue;
    EXPECT_EQ(include.header.rfind("services/dos/", 0), 0u)
        << include.file << ":" << include.line << " includes \"" << include.header << "\"";
  }
}

TEST(House, OnlyMainIncludesTheDriver) {
  for (const Include& include : all_includes()) {
    if (include.header != "app/driver.h") continue;
    EXPECT_TRUE(include.file == "app/main.cpp" || include.file == "app/driver.cpp")
        << include.file << ":" << include.line;
  }
}

TEST(House, NoIncludeCycleBetweenModules) {
  std::map<std::string, std::set<std::string>> uses;
  for (const Include& include : all_includes()) {
    if (include.system) continue;
    const std::string from = module_of(include.file);
    const std::string to = module_of(include.header);
    if (from != to) uses[from].insert(to);
  }
  // Depth-first search; a module met again while still on the path closes a cycle.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& module) {
    state[module] = 1;
    path.push_back(module);
    for (const std::string& next : uses[module]) {
      if (state[next] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) {
          cycle += *it + " -> ";
        }
        ADD_FAILURE() << "include cycle: " << cycle << next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[module] = 2;
  };
  for (const auto& [module, ignored] : uses) {
    if (state[module] == 0) visit(module);
  }
}

}  // namespace
}  // namespace quilmar::testing
