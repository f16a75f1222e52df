/*
 * Checks dos_error_for against the table in docs/dos.md, so that the two cannot drift apart
 * unnoticed. The table is parsed into rows, the codes it names are compared one by one, and the
 * rest of 0 to 255 is then held to the catch-all row.
 */
#include "host/dos/error_codes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quilmar::testing {
namespace {

// docs/dos.md's table of DOS's error codes, row by row: "| 32, 33, 36 | meaning | 70 Permission
// Denied |" gives codes 32, 33 and 36 mapped onto 70.
struct DocumentedRow {
  std::vector<int> dos_codes;  // empty: "any other"
  int code;
};

std::vector<DocumentedRow> documented_rows() {
  std::ifstream in(std::string(QUILMAR_SOURCE_DIR) + "/docs/dos.md");
  std::vector<DocumentedRow> rows;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| DOS code | meaning | quilmar |", 0) == 0) {
      inside = true;
      continue;
    }
    // Text before the header and the dashed rule below it are skipped; after the header, the first
    // line without a leading bar ends the table.
    if (!inside || line.rfind("|---", 0) == 0) continue;
    if (line.empty() || line[0] != '|') break;
    const std::size_t second = line.find('|', 1);
    const std::size_t third = line.find('|', second + 1);
    DocumentedRow row;
    // Only words that start with a digit count. "32, 33, 36" gives three codes, as std::stoi stops
    // at the comma; a cell of plain words leaves the list empty.
    std::istringstream codes(line.substr(1, second - 1));
    for (std::string word; codes >> word;) {
      if (std::isdigit(static_cast<unsigned char>(word[0])))
        row.dos_codes.push_back(std::stoi(word));
    }
    // std::stoi skips the leading blank and stops after the digits, so " 70 Permission Denied |"
    // gives 70.
    row.code = std::stoi(line.substr(third + 1));
    rows.push_back(row);
  }
  return rows;
}

// The mapping is the documented one, and every code the table does not name is an I/O error.
TEST(DosErrorCodes, AsDocumented) {
  const std::vector<DocumentedRow> rows = documented_rows();
  ASSERT_GE(rows.size(), 10u) << "docs/dos.md has no table of DOS's error codes";
  std::vector<bool> named(256, false);
  int other = -1;
  for (const DocumentedRow& row : rows) {
    if (row.dos_codes.empty()) other = row.code;
    for (const int dos_code : row.dos_codes) {
      named[static_cast<std::size_t>(dos_code)] = true;
      EXPECT_EQ(code_number(dos::dos_error_for(static_cast<std::uint16_t>(dos_code))), row.code)
          << "DOS code " << dos_code;
    }
  }
  ASSERT_EQ(other, 57) << "the table's row for any other code";
  for (int dos_code = 0; dos_code < 256; ++dos_code) {
    if (named[static_cast<std::size_t>(dos_code)]) continue;
    EXPECT_EQ(code_number(dos::dos_error_for(static_cast<std::uint16_t>(dos_code))), 57)
        << "DOS code " << dos_code << " is not in the table";
  }
}

}  // namespace
}  // namespace quilmar::testing
