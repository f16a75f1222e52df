#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Node and door directories whose names a sysop's trial mixed up: long names that share their
// 8.3 form with a neighbour, a name within 8.3 that several host names have as their 8.3 form
// (or that is the whole name of one of them), names that differ only in letter case, and a
// file beside a directory of its name. A run must find the directory it was given, or none;
// never a neighbour. The Linux and the Windows end-to-end tests run the same table.
namespace quilmar::testing {

struct NameCase {
  const char* what;
  std::string arguments;  // shell words, from the work directory; drive K: is the work directory
  int status;
  std::string caller;      // whose DOOR.SYS is written (its first name); empty: none is
  std::string written;     // the directory it is written in, below the work directory
  std::string error_line;  // a part of the line on standard error; empty: not checked
  bool typed_as_linux_spells_it = false;  // Windows resolves such a path itself
};

const std::vector<NameCase>& name_cases();
inline void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.what;
}

// The node and door directories of the cases, below `work`: each node's DORINFO1.DEF names its
// own caller, and the doors' old DOOR.SYS files say whose they are.
void lay_out_name_tree(const std::string& work);

// Every file below `directory` and its content, by its path below `directory`.
std::map<std::string, std::string> tree_contents(const std::string& directory);

// Checks a case's run in the tree below `work`, which held `before` when the run began: its
// status, its error line, the one DOOR.SYS it wrote for its caller, and nothing else touched.
void expect_name_case_outcome(const NameCase& c, const std::string& work,
                              std::map<std::string, std::string> before, int status,
                              const std::string& errors);

}  // namespace quilmar::testing
