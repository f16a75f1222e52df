// DOOR.SYS replaced on Windows: a temporary file beside it, then ReplaceFile over an existing
// one (which keeps its attributes and security) or MoveFileEx with write-through for a new one.
// Making the temporary file, the commit and the discard are each a step that the console
// control handler never cuts in two (host/windows/emergency.h); between them it removes what
// the steps have left.
#include <windows.h>

#include "host/host_files.h"
#include "host/terminal_and_card_hosts/hidden_temporary_name.h"
#include "host/windows/emergency.h"
#include "host/windows/file_errors.h"
#include "host/windows/test_points.h"

namespace quilmar {

using windows::failure_for;
using windows::last_error;
using windows::test_pause;

namespace {

HANDLE handle_of(const HostReplacement& replacement) {
  return reinterpret_cast<HANDLE>(replacement.file.handle);
}

// Where ReplaceFile moves the old file while it moves the new one in. Without a name of
// quilmar's own, a failure part-way leaves no DOOR.SYS, or the old one under a name Windows
// chose; with one, the old file can always be put back.
std::string backup_of(const std::string& temporary) {
  return temporary + ".old";
}

BOOL replace_file(const char* target, const char* temporary, const char* backup) {
#if QUILMAR_TEST_POINTS
  return windows::test_replace_file(target, temporary, backup);
#else
  return ::ReplaceFileA(target, temporary, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr);
#endif
}

BOOL write_file(HANDLE file, const void* bytes, DWORD size, DWORD* written) {
#if QUILMAR_TEST_POINTS
  return windows::test_write_file(file, bytes, size, written);
#else
  return ::WriteFile(file, bytes, size, written, nullptr);
#endif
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
    std::string temporary =
        host_join(directory, hidden_temporary_name(name, ::GetCurrentProcessId(), attempt++));
    const std::string backup = backup_of(temporary);
    // The longest of the names: one that Win32 cannot take is a name too long.
    if (backup.size() >= MAX_PATH) return DosError::bad_file_name;
    windows::emergency_begin_step();
    // Known to the handler before it exists, in the step that makes it: a Ctrl+C finds no file,
    // or one it can remove.
    windows::TemporaryFile* entry =
        windows::emergency_add_temporary(temporary.c_str(), path.c_str(), backup.c_str());
    if (entry == nullptr) {
      windows::emergency_end_step();
      return DosError::too_many_files;
    }
    test_pause("registered");
    // Shared for deletion only, so that the handler can remove it while this handle is open.
    const HANDLE handle = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      entry->in_use = false;  // not ours to remove
      windows::emergency_end_step();
      if (error == ERROR_FILE_EXISTS) continue;
      return failure_for(error);
    }
    test_pause("created");
    entry->file = handle;
    windows::emergency_end_step();
    replacement.temporary = std::move(temporary);
    replacement.file.handle = reinterpret_cast<std::intptr_t>(handle);
    return DosError::none;
  }
}

// The writes are no step: the handler removes the file while one is under way.
HostStatus host_replacement_write(HostReplacement& replacement, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!write_file(handle_of(replacement), bytes.data(), static_cast<DWORD>(bytes.size()),
                    &written)) {
      return last_error();
    }
    bytes.remove_prefix(written);
  }
  test_pause("written");
  return DosError::none;
}

HostStatus host_finish_replacement(HostReplacement& replacement) {
  windows::emergency_begin_step();
  windows::TemporaryFile& entry = *windows::emergency_find_temporary(replacement.temporary.c_str());
  const HostStatus closed = host_close(replacement.file);
  entry.file = nullptr;
  test_pause("finished");
  windows::emergency_end_step();
  if (closed.failed()) host_discard_replacement(replacement);
  return closed;
}

HostStatus host_commit_replacement(HostReplacement& replacement) {
  const char* const target = replacement.target.c_str();
  const char* const temporary = replacement.temporary.c_str();
  windows::emergency_begin_step();
  windows::TemporaryFile& entry = *windows::emergency_find_temporary(temporary);
  HostStatus error = host_close(replacement.file);
  entry.file = nullptr;
  test_pause("closed");
  if (!error.failed()) {
    // The new file shows like any other, not hidden as while it was being written.
    ::SetFileAttributesA(temporary, FILE_ATTRIBUTE_NORMAL);
    test_pause("attributes");
    // Over the old file, keeping its attributes and security; a DOOR.SYS held open by another
    // program refuses (70). Where there is none yet, the new one is moved into place.
    entry.replacing = true;
    const BOOL replaced = replace_file(target, temporary, entry.backup);
    BOOL done = replaced;
    if (!done && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
      done = ::MoveFileExA(temporary, target, MOVEFILE_WRITE_THROUGH);
    }
    if (!done) {
      error = last_error();
    } else {
      test_pause("replaced");
      if (replaced) ::DeleteFileA(entry.backup);
      entry.replacing = false;
    }
  }
  if (!error.failed()) {
    windows::emergency_forget_temporary(temporary);
    windows::emergency_end_step();
    replacement.temporary.clear();
    return DosError::none;
  }
  // ReplaceFile's partial failures (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 leaves no DOOR.SYS, the
  // old one under the backup's name): the old file back under its name. A DOOR.SYS held open
  // is 70, and so are they.
  windows::put_back_replaced(entry);
  windows::emergency_end_step();
  host_discard_replacement(replacement);
  return error;
}

void host_discard_replacement(HostReplacement& replacement) {
  test_pause("discard");
  windows::emergency_begin_step();
  // The new content is thrown away: how its handle closes no longer matters.
  [[maybe_unused]] const HostStatus ignored = host_close(replacement.file);
  // Closed, and still the handler's to close: only the step keeps it from closing it again.
  test_pause("discarding");
  if (windows::TemporaryFile* entry =
          windows::emergency_find_temporary(replacement.temporary.c_str())) {
    entry->file = nullptr;
    windows::remove_temporary(*entry);
    entry->in_use = false;
  }
  windows::emergency_end_step();
  replacement.temporary.clear();
}

}  // namespace quilmar
