#include "paths/probe_source.h"

#include "app/program_state.h"
#include "services/files.h"

namespace quilmar {

void probe_source(const FilePath& file) {
  const int file_number = file_free_number();
  file_open_probe(file, file_number);
  const std::uint32_t size = file_length(file_number);
  if (size != 0) {
    program.source_present = 1;
    file_close(file_number);
    return;
  }
  program.source_present = 0;
  const ProbeFound found = file_probe_found(file_number);
  file_close(file_number);
  // An empty file goes; nothing is made where there was none, and a link that leads nowhere
  // (the BBS's or the sysop's) stays as it is.
  if (found == ProbeFound::file) {
    file_delete(file);
    program.empty_source_deleted = true;
  }
}

}  // namespace quilmar
