/*
 * Turns Win32 error codes into the DOS codes the file services report, keeping the Win32 number
 * beside the DOS code. A failed call's code is read by last_error, mapped by dos_error_for and
 * packed into a HostStatus; host_failure_reason later takes the number back out and asks Windows
 * for its text. last_error has to run before another Win32 call on the same thread can overwrite
 * the code.
 */
#include "host/windows/file_errors.h"

#include <string>

namespace quilmar::windows {

DosError dos_error_for(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return DosError::file_not_found;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return DosError::path_not_found;
    case ERROR_ACCESS_DENIED:
      return DosError::path_file_access_error;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
      return DosError::permission_denied;
    case ERROR_NOT_READY:
      return DosError::disk_not_ready;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return DosError::disk_full;
    case ERROR_TOO_MANY_OPEN_FILES:
      return DosError::too_many_files;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return DosError::bad_file_name;
    case ERROR_INVALID_DRIVE:
      return DosError::device_unavailable;
    // Codes without a case of their own share io_error; failure_for still keeps the number, so the
    // reason text stays exact.
    default:
      return DosError::io_error;
  }
}

HostStatus failure_for(DWORD error) {
  return {dos_error_for(error), static_cast<int>(error)};
}

HostStatus last_error() {
  return failure_for(::GetLastError());
}

}  // namespace quilmar::windows

namespace quilmar {

std::string host_failure_reason(const HostStatus& status) {
  // Zero means no Win32 code was recorded, so there is no reason to give.
  if (status.host_number == 0) return {};
  char text[256];
  DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(status.host_number), 0, text, sizeof text, nullptr);
  // The system's text ends in a full stop and a line end: one line of the error stream here.
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                        text[length - 1] == '.' || text[length - 1] == ' ')) {
    --length;
  }
  // No text for this number, or one too long for the buffer: the bare number is reported instead.
  if (length == 0) return "Windows error " + std::to_string(status.host_number);
  return std::string(text, length);
}

}  // namespace quilmar
