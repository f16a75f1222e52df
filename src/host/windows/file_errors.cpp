#include "host/windows/file_errors.h"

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
    default:
      return DosError::io_error;
  }
}

DosError last_error() {
  return dos_error_for(::GetLastError());
}

}  // namespace quilmar::windows
