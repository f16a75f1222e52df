#include "paths/probe_source.h"

#include "app/program_state.h"
#include "services/files.h"

namespace quilmar {

void probe_source(const Text& path) {
  const int file_number = file_free_number();
  file_open_probe(path, file_number);
  const std::uint32_t size = file_length(file_number);
  if (size != 0) {
    program.source_present = 1;
    file_close(file_number);
    return;
  }
  program.source_present = 0;
  program.empty_source_deleted = !file_was_created(file_number);
  file_close(file_number);
  file_delete(path);
}

}  // namespace quilmar
