#include "dropfiles/write_door_sys.h"

#include <vector>

#include "app/program_state.h"
#include "dropfiles/caller_record.h"
#include "dropfiles/drop_file_layouts.h"
#include "services/console.h"
#include "services/files.h"

namespace quilmar {
namespace {

constexpr int message_width = 39;

// A file's name as the screen says it: Door.Sys, Door32.Sys.
Text screen_name(DropFile file) {
  Text name = text_small_letters(drop_file_name(file));
  for (std::size_t index = 0; index < name.size(); ++index) {
    if (index == 0 || name[index - 1] == '.') name[index] = capital_letter(name[index]);
  }
  return name;
}

// "Door.Sys Successfully Created" in the frame, where the caption was: each row of the message
// centred in the caption's 39 columns, as many rows as the files' names need. A row breaks
// after a name's comma, never inside "Successfully Created".
void show_completion_message() {
  std::vector<Text> pieces;
  for (const DropFile file : program.drop_files) {
    if (!pieces.empty()) pieces.back() += ",";
    pieces.push_back(screen_name(file));
  }
  pieces.push_back("Successfully Created");
  if (program.display_kind == DisplayKind::colour) screen_colour(14);
  int row = 19;
  Text words;
  for (std::size_t index = 0; index <= pieces.size(); ++index) {
    const bool last = index == pieces.size();
    if (!last && (words.empty() || words.size() + 1 + pieces[index].size() <= message_width)) {
      words += (words.empty() ? "" : " ") + pieces[index];
      continue;
    }
    const std::size_t left = (message_width - words.size()) / 2;
    screen_locate(row++, 20);
    screen_print_line(Text(left, ' ') + words + Text(message_width - left - words.size(), ' '));
    if (!last) words = pieces[index];
  }
}

}  // namespace

void write_door_sys() {
  program.target_dir = with_trailing_backslash(program.target_dir);
  // Everything is computed before a file is opened, so a failure leaves every file as it was.
  const CallerRecord caller = read_caller(program.dorinfo_record, program.dorinfo_name);
  const Text password = filler_password();
  const LayoutValues values{caller, password, program.node_number, program.door32_handle};
  // Every file is complete under its temporary name before the first is put in place: a failure
  // until then leaves every old file whole. A new file is no more readable than the
  // DORINFO1.DEF that holds the same caller.
  int file_number = 0;
  for (const DropFile file : program.drop_files) {
    ++file_number;
    file_open_output(drop_file_path(file), file_number, drop_file_path(DropFile::dorinfo));
    write_layout(layout_of(file, program.door_sys_lines), values, file_number);
    file_finish(file_number);
  }
  for (int number = 1; number <= file_number; ++number) file_close(number);
  show_completion_message();
}

}  // namespace quilmar
