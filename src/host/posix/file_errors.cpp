/*
 * Turns errno values into DOS error codes and keeps the number beside the code, so that
 * host_failure_reason can later put it into words. last_error reads errno itself, so it must run
 * before another call can change it.
 */
#include "host/posix/file_errors.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace quilmar::posix {

DosError dos_error_for(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return DosError::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
      return DosError::path_file_access_error;
    case EROFS:
    case ETXTBSY:
    case EAGAIN:
      return DosError::permission_denied;
    case ENOSPC:
    case EDQUOT:
    // A write beyond the file-size limit fails with EFBIG, since install_signal_handlers ignores
    // SIGXFSZ.
    case EFBIG:
      return DosError::disk_full;
    case EMFILE:
    case ENFILE:
      return DosError::too_many_files;
    case ENAMETOOLONG:
      return DosError::bad_file_name;
    default:
      return DosError::io_error;
  }
}

HostStatus failure_for(int error_number) {
  return {dos_error_for(error_number), error_number};
}

HostStatus last_error() {
  return failure_for(errno);
}

int open_retrying(const std::string& path, int flags, mode_t mode) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

}  // namespace quilmar::posix

namespace quilmar {

std::string host_failure_reason(const HostStatus& status) {
  // 0 means that no host call gave a reason, so the text is empty.
  return status.host_number == 0 ? std::string() : std::string(std::strerror(status.host_number));
}

}  // namespace quilmar
