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
const fs::path tests_root = fs::path(QUILMAR_SOURCE_DIR) / "tests";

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

// The files of src/ (relative to it) with a line that matches `pattern` outside a line comment.
std::set<std::string> files_matching(const std::regex& pattern) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(source_root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    for (std::string text; std::getline(in, text);) {
      if (std::regex_search(text.substr(0, text.find("//")), pattern)) {
        files.insert(fs::relative(entry.path(), source_root).generic_string());
        break;
      }
    }
  }
  return files;
}

bool inside_host(const std::string& file) {
  return file.rfind("host/", 0) == 0;
}

// A module is a header with its source file: "services/files".
std::string module_of(const std::string& file) {
  return file.substr(0, file.rfind('.'));
}

// docs/architecture.md's tables of what may include what. The first: for each folder of src/, or
// each module where a folder holds two layers, the project headers it may include besides its
// own folder's (a module row lists its own folder's too). The second: headers that only the
// modules or folders named may include. A pattern ending in "/" is a folder and everything
// below it, "FOLDER/*.h" the headers of that folder alone, anything else one header, module or
// folder.
using LayerTable = std::map<std::string, std::vector<std::string>>;
struct LayerTables {
  LayerTable may_include;
  LayerTable reserved;
};

std::vector<std::string> quoted_names(const std::string& cell) {
  std::vector<std::string> names;
  for (std::size_t start = cell.find('`'); start != std::string::npos;) {
    const std::size_t end = cell.find('`', start + 1);
    if (end == std::string::npos) break;
    names.push_back(cell.substr(start + 1, end - start - 1));
    start = cell.find('`', end + 1);
  }
  return names;
}

LayerTable table_under(const std::string& heading) {
  std::ifstream in(fs::path(QUILMAR_SOURCE_DIR) / "docs/architecture.md");
  LayerTable table;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(heading, 0) == 0) {
      inside = true;
      continue;
    }
    if (!inside || line.rfind("|---", 0) == 0) continue;
    if (line.empty() || line[0] != '|') break;
    const std::size_t divider = line.find('|', 1);
    for (const std::string& key : quoted_names(line.substr(1, divider - 1))) {
      table[key] = quoted_names(line.substr(divider + 1));
    }
  }
  return table;
}

// The names in the first column of the table under `heading`.
std::set<std::string> first_column(const std::string& heading) {
  std::set<std::string> names;
  for (const auto& [name, ignored] : table_under(heading)) names.insert(name);
  return names;
}

LayerTables layer_tables() {
  return {table_under("| folder or module | may include |"), table_under("| header | only in |")};
}

std::string folder_of(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

bool allowed_by(const std::string& pattern, const std::string& header) {
  if (pattern.size() > 4 && pattern.compare(pattern.size() - 4, 4, "/*.h") == 0) {
    return folder_of(header) == pattern.substr(0, pattern.size() - 4);
  }
  if (pattern.back() == '/') return header.rfind(pattern, 0) == 0;
  return header == pattern || module_of(header) == pattern;
}

bool any_allows(const std::vector<std::string>& patterns, const std::string& name) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return allowed_by(pattern, name); });
}

// Every project include that the tables do not allow, as "file:line includes header".
std::vector<std::string> layer_violations(const std::vector<Include>& includes,
                                          const LayerTables& tables) {
  std::vector<std::string> violations;
  for (const Include& include : includes) {
    if (include.system || module_of(include.header) == module_of(include.file)) continue;
    // A module's own row, where its folder holds two layers; else its folder's, which lets the
    // folder's own headers through.
    auto row = tables.may_include.find(module_of(include.file));
    const bool module_row = row != tables.may_include.end();
    if (!module_row) row = tables.may_include.find(folder_of(include.file));
    bool allowed = row != tables.may_include.end() &&
                   ((!module_row && folder_of(include.header) == folder_of(include.file)) ||
                    any_allows(row->second, include.header));
    const auto reserved = tables.reserved.find(include.header);
    if (reserved != tables.reserved.end() && !any_allows(reserved->second, include.file) &&
        !any_allows(reserved->second, module_of(include.file))) {
      allowed = false;
    }
    if (!allowed) {
      violations.push_back(include.file + ":" + std::to_string(include.line) + " includes " +
                           include.header);
    }
  }
  return violations;
}

TEST(House, EveryIncludeIsOneTheLayerTableAllows) {
  const LayerTables tables = layer_tables();
  ASSERT_GE(tables.may_include.size(), 10u) << "docs/architecture.md has no layer table";
  ASSERT_GE(tables.reserved.size(), 1u) << "docs/architecture.md has no table of reserved headers";
  for (const std::string& violation : layer_violations(all_includes(), tables)) {
    ADD_FAILURE() << violation;
  }
}

TEST(House, TheLayerTableCatchesIncludesThatCrossTheLayers) {
  const std::vector<Include> planted = {
      {"services/files.cpp", 9, "paths/probe_source.h", false},        // a service using a step
      {"paths/probe_source.cpp", 4, "host/host.h", false},             // a step reaching the host
      {"services/console.cpp", 5, "host/posix/vt_terminal.h", false},  // a service naming a host
      {"services/dos/text.cpp", 3, "services/files.h", false},   // the DOS model using a service
      {"app/process.cpp", 7, "errors/message_table.h", false},   // the process below a step
      {"app/process.cpp", 8, "app/driver.h", false},             // the process using the driver
      {"services/console.cpp", 6, "host/native_host.h", false},  // a service wiring the host
      {"services/dos/screen_model.cpp", 2, "host/terminal_and_card_hosts/cp437.h",
       false},                                                   // the model using a terminal's
      {"paths/probe_source.cpp", 5, "services/files.h", false},  // allowed
      {"app/driver.cpp", 12, "host/native_host.h", false},       // allowed
      {"app/process.cpp", 9, "app/program_state.h", false},      // allowed
      {"host/posix/vt_terminal.cpp", 8, "host/terminal_and_card_hosts/cp437.h", false},  // allowed
  };
  EXPECT_EQ(layer_violations(planted, layer_tables()),
            (std::vector<std::string>{
                "services/files.cpp:9 includes paths/probe_source.h",
                "paths/probe_source.cpp:4 includes host/host.h",
                "services/console.cpp:5 includes host/posix/vt_terminal.h",
                "services/dos/text.cpp:3 includes services/files.h",
                "app/process.cpp:7 includes errors/message_table.h",
                "app/process.cpp:8 includes app/driver.h",
                "services/console.cpp:6 includes host/native_host.h",
                "services/dos/screen_model.cpp:2 includes host/terminal_and_card_hosts/cp437.h"}));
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

// The top of src/host/ is the seam alone: what every host implements or uses, as the document
// lists it, and what only some hosts share lives in their folders.
TEST(House, TheSeamHoldsWhatTheDocumentLists) {
  const std::set<std::string> listed = first_column("| seam file | what it is |");
  ASSERT_GE(listed.size(), 10u) << "docs/architecture.md has no table of the seam's files";
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(source_root / "host")) {
    if (entry.is_regular_file()) present.insert(entry.path().filename().string());
  }
  EXPECT_EQ(present, listed);
}

// A job every host has is in a file of the same name in each host's folder.
TEST(House, EveryHostHoldsTheFilesEveryHostHas) {
  const std::set<std::string> every_host = first_column("| every host's file | what it does |");
  ASSERT_GE(every_host.size(), 5u) << "docs/architecture.md has no table of every host's files";
  int hosts = 0;
  for (const auto& folder : fs::directory_iterator(source_root / "host")) {
    if (!folder.is_directory() || !fs::exists(folder.path() / "native_host.cpp")) continue;
    ++hosts;
    for (const std::string& file : every_host) {
      EXPECT_TRUE(fs::exists(folder.path() / file))
          << "host/" << folder.path().filename().string() << " has no " << file;
    }
  }
  EXPECT_GE(hosts, 3);
}

// A folder of unit tests is the folder of src/ that they test; the end-to-end tests of each
// host and the shared helpers have folders of their own.
TEST(House, TheUnitTestsFoldersAreTheSourceFolders) {
  const std::set<std::string> own_folders = {"e2e", "windows", "dos", "support"};
  int unit_test_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(tests_root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.ends_with("_test.cpp")) continue;
    const fs::path folder = fs::relative(entry.path().parent_path(), tests_root);
    if (folder.empty() || folder == "." || own_folders.count(folder.begin()->string()) != 0) {
      continue;
    }
    ++unit_test_files;
    EXPECT_TRUE(fs::is_directory(source_root / folder))
        << "tests/" << folder.generic_string() << "/" << name << " has no folder src/"
        << folder.generic_string();
  }
  EXPECT_GE(unit_test_files, 10);
}

// Above the services and the host, only the judging of the command line raises a failure.
TEST(House, AboveTheServicesOnlyTheCommandLineRaises) {
  std::set<std::string> raising;
  for (const std::string& file : files_matching(std::regex(R"(\braise_failure\s*\()"))) {
    if (file.rfind("services/", 0) != 0 && !inside_host(file)) raising.insert(file);
  }
  EXPECT_EQ(raising, (std::set<std::string>{"paths/resolve_paths.cpp"}));
}

// The environment is read where each host is wired, and by the Windows test build's pause
// points; the program takes the settings from run_settings().
TEST(House, OnlyTheHostsWiringReadsTheEnvironment) {
  EXPECT_EQ(files_matching(std::regex(R"(\bgetenv\b|\b_?environ\b|GetEnvironment)")),
            (std::set<std::string>{"host/posix/native_host.cpp", "host/windows/native_host.cpp",
                                   "host/windows/test_points.cpp"}));
}

}  // namespace
}  // namespace quilmar::testing
