/*
 * Checks the text of three settings and turns each into the value the program works with. An empty
 * text gives a default, and a bad one goes to one shared helper that raises the failure and does
 * not return, so what the callers hand back has passed their checks. The list of names is the
 * longest path: names are split off, looked up in the table of known files, marked, and then read
 * out in the table's order.
 */
#include "services/write_settings.h"

#include "services/dos/dos_error.h"

namespace quilmar {
namespace {

// Being noreturn lets door_sys_lines_setting end in this call without a return statement.
[[noreturn]] void bad_setting(std::string_view name, const std::string& value,
                              std::string_view wanted) {
  raise_failure(DosError::illegal_function_call,
                std::string(name) + "=\"" + value + "\" " + std::string(wanted));
}

bool is_separator(char byte) {
  return byte == ',' || byte == ' ';
}

std::string list_of_names() {
  std::string names;
  for (const DropFile file : written_drop_files) {
    if (!names.empty()) names += ", ";
    names += drop_file_name(file);
  }
  return names;
}

}  // namespace

std::vector<DropFile> drop_files_setting(const std::string& value) {
  if (value.empty()) return {DropFile::door_sys};
  // One mark per entry of written_drop_files, at the same index; the marks both catch repeats and
  // fix the order of the result.
  bool named[written_drop_file_count] = {};
  bool any = false;
  const std::string_view list = value;
  std::size_t start = 0;
  while (start < list.size()) {
    // Runs of separators count as one, so in ", chain.txt" start moves to 2 and the name ends at
    // 11.
    if (is_separator(list[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < list.size() && !is_separator(list[end])) ++end;
    const std::string_view name = list.substr(start, end - start);
    std::size_t known = 0;
    while (known < written_drop_file_count &&
           !text_equal_ignoring_case(name, drop_file_name(written_drop_files[known]))) {
      ++known;
    }
    // The search ran off the table without a match; this check must come before named[known],
    // which would otherwise be read past its end.
    if (known == written_drop_file_count) {
      bad_setting("QUILMAR_WRITE", value,
                  "names " + std::string(name) + ", which is none of " + list_of_names());
    }
    if (named[known]) bad_setting("QUILMAR_WRITE", value, "names " + std::string(name) + " twice");
    named[known] = true;
    any = true;
    start = end;
  }
  // Reached with separators alone, such as ", ,": not empty, so the default does not apply.
  if (!any) bad_setting("QUILMAR_WRITE", value, "names no drop file");
  // Put in place in one order whatever the order named: DOOR.SYS first.
  std::vector<DropFile> files;
  for (std::size_t index = 0; index < written_drop_file_count; ++index) {
    if (named[index]) files.push_back(written_drop_files[index]);
  }
  return files;
}

int door_sys_lines_setting(const std::string& value) {
  if (value.empty() || value == "31") return 31;
  if (value == "52") return 52;
  bad_setting("QUILMAR_DOOR_SYS_LINES", value, "is not 31 or 52");
}

Text door32_handle_setting(const std::string& value) {
  if (value.empty()) return {};
  const bool digits_only = value.find_first_not_of("0123456789") == std::string::npos;
  // Compared as digits: the largest is 10 of them, and equal lengths compare as numbers.
  const bool in_range = value.size() < 10 || (value.size() == 10 && value <= "2147483647");
  // The length test lets "0" through but refuses "007".
  if (!digits_only || !in_range || (value.size() > 1 && value.front() == '0')) {
    bad_setting("QUILMAR_DOOR32_HANDLE", value, "is not a handle from 0 to 2147483647");
  }
  return value;
}

}  // namespace quilmar
