// Any path through the DOS normal form and its resolution on a small host tree.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scratch_directory.h"
#include "services/dos/dos_error.h"
#include "services/dos/dos_path.h"
#include "services/host_path.h"

namespace {

// The static flag makes this run once per process, so each later input meets the same tree and
// working directory. Drive D is the doors directory inside drive C's root, so one directory is
// reachable through two drives.
void make_tree() {
  static bool done = false;
  if (done) return;
  const std::string& directory = fuzz_scratch_directory();
  const std::string root = directory;
  // Parents come before their children, because mkdir makes one level at a time.
  for (const char* directory : {"/bbs", "/bbs/Node1", "/doors", "/doors/mygreatgame"}) {
    ::mkdir((root + directory).c_str(), 0755);
  }
  // DOOR.SYS and door.sys differ only in case, so a lookup that ignores case finds two candidates.
  for (const char* file : {"/bbs/Node1/dorinfo1.def", "/doors/DOOR.SYS", "/doors/door.sys"}) {
    std::fclose(std::fopen((root + file).c_str(), "w"));
  }
  ::setenv("QUILMAR_DRIVE_C", root.c_str(), 1);
  ::setenv("QUILMAR_DRIVE_D", (root + "/doors").c_str(), 1);
  if (::chdir((root + "/bbs").c_str()) != 0) std::abort();
  done = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar;
  make_tree();
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const DriveAndRest parts = split_drive(typed);
  // A rest that has no normal form skips these checks but still goes to resolve_host_path below.
  if (const std::optional<NormalPath> path = normalise_dos_path(parts.rest, 'C', {})) {
    const std::string text = path->text();
    if (text.size() > dos_path_max_length) std::abort();
    // The normal form is its own normal form.
    const std::optional<NormalPath> again = normalise_dos_path(text.substr(2), 'C', {});
    if (!again || again->text() != text) std::abort();
  }
  try {
    // Resolution may succeed, with both parts filled, or raise a RunError coded 1 to 255; anything
    // else stops the fuzzer.
    const HostPath found = resolve_host_path(typed, DosError::path_not_found);
    if (found.directory.empty() || found.name.empty()) std::abort();
  } catch (const RunError& failure) {
    if (failure.code() < 1 || failure.code() > 255) std::abort();
  }
  return 0;
}
