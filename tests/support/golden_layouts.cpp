/*
 * Parses a golden file into lines grouped by caller, and joins one caller's lines into file bytes.
 */
#include "support/golden_layouts.h"

#include <fstream>

namespace quilmar::testing {

std::map<std::string, std::vector<std::string>> golden_layout(const std::string& layout) {
  std::ifstream file(std::string(QUILMAR_SOURCE_DIR) + "/tests/dropfiles/golden/" + layout +
                     ".golden");
  std::map<std::string, std::vector<std::string>> sections;
  std::vector<std::string>* section = nullptr;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("== ", 0) == 0) {
      // The pointer stays good as sections are added, since a std::map never moves its elements.
      section = &sections[line.substr(3)];
    } else if (section != nullptr) {
      section->push_back(line);
    }
  }
  return sections;
}

std::string golden_drop_file(const std::string& layout, const std::string& caller) {
  const auto sections = golden_layout(layout);
  std::string bytes;
  // at() throws for a caller without a section, and so too when the file didn't open.
  for (const std::string& line : sections.at(caller)) bytes += line + "\r\n";
  return bytes;
}

}  // namespace quilmar::testing
