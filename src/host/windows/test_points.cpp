#include "host/windows/test_points.h"

#include <cstdlib>
#include <cstring>

#include "host/windows/emergency.h"

namespace quilmar::windows {

namespace {

// Whether QUILMAR_PAUSE_AT, "point" or "point#N", names this point and this is the time to
// stop there: the first time it is reached, or the N-th.
bool pause_wanted_at(const char* point) {
  const char* wanted = std::getenv("QUILMAR_PAUSE_AT");
  if (wanted == nullptr) return false;
  const char* count = std::strchr(wanted, '#');
  const std::size_t name_length =
      count != nullptr ? static_cast<std::size_t>(count - wanted) : std::strlen(wanted);
  if (std::strlen(point) != name_length || std::strncmp(wanted, point, name_length) != 0) {
    return false;
  }
  // One point is named in a run: one count serves.
  static unsigned long reached = 0;
  ++reached;
  return reached == (count != nullptr ? std::strtoul(count + 1, nullptr, 10) : 1);
}

}  // namespace

void test_pause(const char* point) {
  if (!pause_wanted_at(point) || emergency_run_ending()) return;
  if (const char* marker = std::getenv("QUILMAR_PAUSED_MARKER")) {
    ::CloseHandle(::CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  if (std::getenv("QUILMAR_PAUSE_STUCK") != nullptr) {
    for (;;) ::Sleep(INFINITE);
  }
  const bool in_step = emergency_in_step();
  while (!emergency_run_ending()) ::Sleep(1);
  // Outside a step nothing holds the handler back: it undoes what it finds while this thread
  // is still here, the worst moment for whatever the thread would do next.
  if (!in_step) {
    for (;;) ::Sleep(INFINITE);
  }
}

// Unlike test_pause, leaves its marker and goes on at once.
void test_mark(const char* point) {
  const char* wanted = std::getenv("QUILMAR_MARK_AT");
  const char* marker = std::getenv("QUILMAR_MARK_FILE");
  if (wanted == nullptr || marker == nullptr || std::strcmp(wanted, point) != 0) return;
  ::CloseHandle(::CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

BOOL test_replace_file(const char* replaced, const char* replacement, const char* backup) {
  const char* failure = std::getenv("QUILMAR_REPLACE_FILE_FAILS");
  // Text that is no number gives 0, which is none of the codes below.
  const DWORD error = failure != nullptr ? std::strtoul(failure, nullptr, 10) : 0;
  // A missing target also goes to the real call, whose ERROR_FILE_NOT_FOUND makes
  // host_commit_replacement move the new file into place.
  if ((error != ERROR_UNABLE_TO_REMOVE_REPLACED && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
       error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) ||
      ::GetFileAttributesA(replaced) == INVALID_FILE_ATTRIBUTES) {
    return ::ReplaceFileA(replaced, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr);
  }
  // Windows's documentation of each: the replacement always keeps its name.
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && backup == nullptr) {
    ::DeleteFileA(replaced);  // without a backup name the replaced file no longer exists
  } else if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // The replaced file under another name: the backup's, or one Windows chooses beside it.
    char elsewhere[MAX_PATH] = "";
    if (backup == nullptr) {
      char directory[MAX_PATH] = ".";
      char* name = nullptr;
      const DWORD length = ::GetFullPathNameA(replaced, MAX_PATH, directory, &name);
      if (length > 0 && length < MAX_PATH && name != nullptr) *name = '\0';
      ::GetTempFileNameA(directory, "rf", 0, elsewhere);
    }
    ::MoveFileExA(replaced, backup != nullptr ? backup : elsewhere, MOVEFILE_REPLACE_EXISTING);
  }
  ::SetLastError(error);
  // The code is set after the file calls above, which may change it, because the caller reads it
  // through GetLastError.
  return FALSE;
}

BOOL test_write_file(HANDLE file, const void* bytes, DWORD size, DWORD* written) {
  const char* failure = std::getenv("QUILMAR_WRITE_FAILS");
  if (failure == nullptr) return ::WriteFile(file, bytes, size, written, nullptr);
  *written = 0;
  ::SetLastError(std::strtoul(failure, nullptr, 10));
  return FALSE;
}

}  // namespace quilmar::windows
