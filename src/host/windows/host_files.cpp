// The file system of Windows: native paths with drive letters, the real read-only, hidden and
// system attributes, and Win32 errors mapped onto the DOS codes.
#include "host/host_files.h"

#include <windows.h>

#include <algorithm>

#include "host/windows/file_errors.h"
#include "services/dos/dos_path.h"
#include "services/dos/text.h"

namespace quilmar {

using windows::failure_for;
using windows::last_error;

namespace {

HANDLE handle_of(HostFile file) {
  return reinterpret_cast<HANDLE>(file.handle);
}

// CreateFileA reports failure as INVALID_HANDLE_VALUE, not as null. The error is read before any
// other call can replace it, and `file` keeps its old handle on failure.
HostStatus opened(HANDLE handle, HostFile& file) {
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return DosError::none;
}

// Sharing all three kinds of access lets other programs go on reading, writing, renaming or
// deleting the file while it is open here. A program that holds it without sharing still makes the
// open fail.
HANDLE open_shared(const std::string& path, DWORD access, DWORD disposition) {
  return ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::optional<std::string> host_drive_directory(char drive) {
  if (drive < 'A' || drive > 'Z') return std::nullopt;
  // Bit 0 stands for A:, so 'C' tests 1 << 2, which is 4. The range check above keeps the shift
  // within the 26 letters; a small letter gets nothing.
  if ((::GetLogicalDrives() & (1u << (drive - 'A'))) == 0) return std::nullopt;
  return std::string{drive, ':', '\\'};
}

char host_current_drive() {
  std::string working;
  if (host_working_directory(working).failed()) return 'C';
  // A network directory such as \\server\share has no colon in second place and counts as C.
  return working.size() >= 2 && working[1] == ':' ? capital_letter(working[0]) : 'C';
}

// A drive-relative path ("D:NODE1") is one Windows resolves itself, as typed.
std::optional<std::string> host_drive_working_directory(char) {
  return std::nullopt;
}

bool host_names_are_dos_names() {
  return false;
}

bool host_names_have_case() {
  return false;
}

HostStatus host_working_directory(std::string& directory) {
  // A length beyond the buffer is the size it needs, the end's NUL included: asked again.
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    // On success the length leaves out the NUL, so it is below the buffer's size. A directory of
    // 300 characters returns 301 at first, then 300 in a buffer of 301. The loop also covers a
    // directory that changes between two calls.
    const DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return {DosError::path_not_found, static_cast<int>(::GetLastError())};
    if (length < buffer.size()) {
      directory.assign(buffer.data(), length);
      return DosError::none;
    }
    buffer.resize(length);
  }
}

// A path Windows itself resolves (its own short names included) is used as it resolves it.
std::optional<std::string> host_native_directory(const std::string& typed, const std::string&) {
  if (typed.empty()) return std::nullopt;
  // GetFullPathNameA works on the text alone and would accept a directory that is not there, so
  // existence is checked first.
  const DWORD attributes = ::GetFileAttributesA(typed.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return std::nullopt;
  }
  char buffer[MAX_PATH];
  const DWORD length = ::GetFullPathNameA(typed.c_str(), MAX_PATH, buffer, nullptr);
  // A length of MAX_PATH or more is the size needed, and the buffer then holds no usable path.
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return host_directory_form(std::string(buffer, length));
}

HostStatus host_file_info(const std::string& path, HostFileInfo& info) {
  info = HostFileInfo();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = ::GetLastError();
    // A missing file is an answer, not a failure: the status is success and `info` keeps its reset
    // state.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return DosError::none;
    return failure_for(error);
  }
  const DWORD attributes = data.dwFileAttributes;
  // Widened before the shift, since a 32-bit value cannot be shifted by 32. A high half of 1 and a
  // low half of 5 make 4294967301.
  info.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  info.exists = true;
  info.is_directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.is_regular = !info.is_directory && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
  info.owner_writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
  // A system file counts as hidden even without the hidden attribute.
  info.hidden = (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
  return DosError::none;
}

HostStatus host_directory_names(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAA entry{};
  const HANDLE search = ::FindFirstFileA(host_join(directory, "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    // The root of an empty drive has no "." entry to match, so nothing found there means an empty
    // list.
    return ::GetLastError() == ERROR_FILE_NOT_FOUND ? HostStatus() : last_error();
  }
  do {
    const std::string_view name = entry.cFileName;
    if (name != "." && name != "..") names.emplace_back(name);
  } while (::FindNextFileA(search, &entry));
  ::FindClose(search);
  // Windows promises no order of its own (FAT gives the order on disk), so sorting makes the
  // result repeatable.
  std::sort(names.begin(), names.end());
  return DosError::none;
}

HostStatus host_open_read(const std::string& path, HostFile& file) {
  return opened(open_shared(path, GENERIC_READ, OPEN_EXISTING), file);
}

HostStatus host_read(HostFile file, char* buffer, std::size_t size, std::size_t& count) {
  DWORD read = 0;
  if (!::ReadFile(handle_of(file), buffer, static_cast<DWORD>(size), &read, nullptr)) {
    return last_error();
  }
  // At the end of the file ReadFile succeeds with 0 bytes, so a count of 0 is the end and not an
  // error.
  count = read;
  return DosError::none;
}

HostStatus host_seek(HostFile file, std::uint64_t position) {
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(position);
  // Counted from the start of the file; a position past the end is accepted too.
  return ::SetFilePointerEx(handle_of(file), distance, nullptr, FILE_BEGIN) ? HostStatus()
                                                                            : last_error();
}

HostStatus host_size(HostFile file, std::uint32_t& size) {
  LARGE_INTEGER length{};
  if (!::GetFileSizeEx(handle_of(file), &length)) {
    return {DosError::bad_record_number, static_cast<int>(::GetLastError())};
  }
  size = static_cast<std::uint32_t>(length.QuadPart);
  return DosError::none;
}

HostStatus host_close(HostFile& file) {
  if (!file.is_open()) return DosError::none;
  const BOOL closed = ::CloseHandle(handle_of(file));
  // Forgotten even when the close fails, so that a second call, as from host_discard_replacement
  // after a failed finish, does not close the same handle value again.
  file.handle = -1;
  return closed ? HostStatus() : last_error();
}

HostStatus host_remove(const std::string& path) {
  return ::DeleteFileA(path.c_str()) ? HostStatus() : last_error();
}

}  // namespace quilmar
