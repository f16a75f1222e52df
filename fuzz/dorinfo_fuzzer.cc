// DORINFO1.DEF bytes through the line reader and the DOOR.SYS conversion and writer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program_state.h"
#include "dropfiles/caller_record.h"
#include "dropfiles/door_sys_layout.h"
#include "scratch_directory.h"
#include "services/dos/dos_error.h"
#include "services/files.h"

namespace {

// Codes the reader and conversion may raise for bad input; anything else is a finding.
bool expected_code(int code) {
  return code == 5 || code == 6 || code == 13 || code == 62;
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
    file_open_output("DOOR.SYS", 1);
    write_layout(door_sys_layout(), {caller, "TRELLUMB", "1", {}}, 1);
    file_close(1);
  } catch (const RunError& failure) {
    if (!expected_code(failure.code())) std::abort();
  }
  file_abandon_all();
  return 0;
}
