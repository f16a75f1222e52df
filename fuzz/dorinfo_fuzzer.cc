// DORINFO1.DEF bytes through the line reader, the caller record and the writer of every drop
// file's layout: nothing crashes, and each file has its layout's lines, each ended by CR LF.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "app/program_state.h"
#include "dropfiles/caller_record.h"
#include "dropfiles/door_sys_layout.h"
#include "dropfiles/drop_file_layouts.h"
#include "scratch_directory.h"
#include "services/dos/dos_error.h"
#include "services/files.h"

namespace {

// Codes the reader and conversion may raise for bad input; anything else is a finding.
bool expected_code(int code) {
  return code == 5 || code == 6 || code == 13 || code == 62;
}

// The file holds the layout's lines, each ended by CR LF, and nothing else.
void expect_layout_in(const char* name, quilmar::Layout layout,
                      const quilmar::LayoutValues& values) {
  std::string expected;
  quilmar::Text number_room;
  for (const quilmar::LayoutLine& line : layout) {
    expected += quilmar::line_of(line, values, number_room).text() + "\r\n";
  }
  FILE* file = std::fopen(name, "rb");
  std::string bytes;
  for (int byte; (byte = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(byte));
  std::fclose(file);
  if (bytes != expected) std::abort();
}

void work_in_a_scratch_directory() {
  static bool done = false;
  if (done) return;
  const std::string& directory = fuzz_scratch_directory();
  if (::chdir(directory.c_str()) != 0) std::abort();
  done = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar;
  work_in_a_scratch_directory();
  FILE* file = std::fopen("DORINFO1.DEF", "wb");
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  DorinfoRecord record;
  try {
    file_open_input("DORINFO1.DEF", 1);
    for (Text& line : record.lines) line = file_read_line(1);
    file_close(1);
    const CallerRecord caller = read_caller(record, "DORINFO1.DEF");
    for (const DropFile file : written_drop_files) {
      for (const int door_sys_lines : {door_sys_lines, long_door_sys_lines}) {
        const auto layout = layout_of(file, door_sys_lines);
        const LayoutValues values{caller, "TRELLUMB", "1", "1234"};
        file_open_output("LAYOUT.TXT", 1);
        write_layout(layout, values, 1);
        file_close(1);
        expect_layout_in("LAYOUT.TXT", layout, values);
      }
    }
  } catch (const RunError& failure) {
    if (!expected_code(failure.code())) std::abort();
  }
  file_abandon_all();
  return 0;
}
