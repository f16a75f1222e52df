// DOOR.SYS replaced on Windows: a temporary file beside it, then ReplaceFile over an existing
// one (which keeps its attributes and security) or MoveFileEx with write-through for a new one.
#include <windows.h>

#include "host/host_files.h"
#include "host/temporary_name.h"
#include "host/windows/emergency.h"
#include "host/windows/file_errors.h"

namespace quilmar {

using windows::failure_for;
using windows::last_error;

namespace {

HANDLE handle_of(const HostReplacement& replacement) {
  return reinterpret_cast<HANDLE>(replacement.file.handle);
}

}  // namespace

// The directory's security decides who may read a new file: nothing to take from `made_from`.
HostStatus host_begin_replacement(const std::string& path, const std::string&,
                                  HostReplacement& replacement) {
  replacement = HostReplacement();
  replacement.target = path;
  const std::size_t separator = path.find_last_of("\\/");
  const std::string directory = separator == std::string::npos ? "." : path.substr(0, separator);
  const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  static unsigned attempt = 0;
  for (;;) {
    const std::string temporary =
        host_join(directory, temporary_name(name, ::GetCurrentProcessId(), attempt++));
    // Known to the console control handler before it exists, so that a Ctrl+C the moment it is
    // made still removes it; shared for deletion only, so that the handler can remove it while
    // this handle is open (Windows does when the handle closes, at the process's end).
    windows::emergency_add_temporary(temporary);
    const HANDLE handle = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      windows::emergency_forget_temporary(temporary);  // not ours to remove
      if (error == ERROR_FILE_EXISTS) continue;
      return failure_for(error);
    }
    replacement.temporary = temporary;
    replacement.file.handle = reinterpret_cast<std::intptr_t>(handle);
    return DosError::none;
  }
}

HostStatus host_replacement_write(HostReplacement& replacement, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle_of(replacement), bytes.data(), static_cast<DWORD>(bytes.size()),
                     &written, nullptr)) {
      return last_error();
    }
    bytes.remove_prefix(written);
  }
  return DosError::none;
}

HostStatus host_commit_replacement(HostReplacement& replacement) {
  HostStatus error = host_close(replacement.file);
  if (!error.failed()) {
    // The new file shows like any other, not hidden as while it was being written.
    ::SetFileAttributesA(replacement.temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Over the old file, keeping its attributes and security; a DOOR.SYS held open by another
    // program refuses (70). Where there is none yet, the new one is moved into place.
    BOOL done = ::ReplaceFileA(replacement.target.c_str(), replacement.temporary.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!done && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
      done = ::MoveFileExA(replacement.temporary.c_str(), replacement.target.c_str(),
                           MOVEFILE_WRITE_THROUGH);
    }
    if (!done) error = last_error();
  }
  if (error.failed()) {
    host_discard_replacement(replacement);
    return error;
  }
  windows::emergency_forget_temporary(replacement.temporary);
  replacement.temporary.clear();
  return DosError::none;
}

void host_discard_replacement(HostReplacement& replacement) {
  // The new content is thrown away: how its handle closes no longer matters.
  [[maybe_unused]] const HostStatus ignored = host_close(replacement.file);
  if (!replacement.temporary.empty()) {
    ::DeleteFileA(replacement.temporary.c_str());
    windows::emergency_forget_temporary(replacement.temporary);
    replacement.temporary.clear();
  }
}

}  // namespace quilmar
