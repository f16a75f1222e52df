/*
 * Wraps POSIX file calls for the file services and turns errno values into DOS error codes.
 * Opening, reading and looking up throw a RunError, while writing, syncing, closing and renaming
 * return the errno value, so the caller can clean up before it maps the value with
 * run_error_for_errno. Descriptors are plain ints owned by the caller, who ends each with
 * host_close. Creating a temporary, writing it, syncing, closing and renaming fit together as the
 * steps that replace a file whole.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "services/host_files.h"
#include "services/run_error.h"

namespace quilmar {
namespace {

[[noreturn]] void raise_errno(int error_number) {
  throw RunError(run_error_for_errno(error_number));
}

int open_retrying(const std::string& path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY stops a
    // terminal device from becoming the controlling terminal. A signal can interrupt a slow open,
    // hence the loop.
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// The refusals after which host_open_probe tries a weaker access mode; other errors end the probe
// at once.
bool access_refused(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

}  // namespace

int run_error_for_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return error_code::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
      return error_code::path_file_access_error;
    case EROFS:
    case ETXTBSY:
    case EAGAIN:
      return error_code::permission_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error_code::disk_full;
    case EMFILE:
    case ENFILE:
      return error_code::too_many_files;
    case ENAMETOOLONG:
      return error_code::bad_file_name;
    default:
      return error_code::io_error;
  }
}

HostFileInfo host_file_info(const std::string& path) {
  struct stat status {};
  HostFileInfo info;
  if (::stat(path.c_str(), &status) != 0) {
    // stat follows symbolic links, so a link that points nowhere also comes back as not existing.
    if (errno == ENOENT) return info;
    raise_errno(errno);
  }
  info.exists = true;
  info.is_directory = S_ISDIR(status.st_mode);
  info.is_regular = S_ISREG(status.st_mode);
  info.owner_writable = (status.st_mode & S_IWUSR) != 0;
  // Drops the file type bits: a mode of 0100644 leaves 0644.
  info.permission_bits = status.st_mode & 07777;
  return info;
}

std::optional<std::vector<std::string>> host_directory_names(const std::string& directory) {
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(stream);
  // readdir promises no order; sorting makes the result the same on every call.
  std::sort(names.begin(), names.end());
  return names;
}

std::string host_working_directory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

std::string host_environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

int host_open_read(const std::string& path) {
  const int descriptor = open_retrying(path, O_RDONLY);
  // Taken before the general mapping, which would turn ENOENT into path_not_found.
  if (descriptor < 0 && errno == ENOENT) throw RunError(error_code::file_not_found);
  if (descriptor < 0) raise_errno(errno);
  return descriptor;
}

int host_open_probe(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) raise_errno(errno);
    // With O_EXCL, a file that appeared since the stat makes this fail instead of being opened as
    // if new.
    const int created = open_retrying(path, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (created < 0) raise_errno(errno);
    return created;
  }
  if (S_ISDIR(status.st_mode)) raise_errno(EISDIR);
  if ((status.st_mode & S_IWUSR) != 0) {
    for (int flags : {O_RDWR, O_WRONLY}) {
      const int descriptor = open_retrying(path, flags);
      if (descriptor >= 0) return descriptor;
      if (!access_refused(errno)) raise_errno(errno);
    }
  }
  const int descriptor = open_retrying(path, O_RDONLY);
  if (descriptor < 0) raise_errno(errno);
  return descriptor;
}

int host_create_temporary(const std::string& directory, const std::string& final_name,
                          std::optional<unsigned> permission_bits, std::string& temporary_path) {
  static unsigned attempt = 0;
  for (;;) {
    // A leading dot keeps the half-made file out of every DOS name lookup.
    char suffix[32];
    // For process 1234 and final name USERS.DAT the first try is .USERS.DAT.1234.0. The counter
    // outlives the call and rises on each try, so a name already taken leads to the next number.
    std::snprintf(suffix, sizeof suffix, ".%ld.%u", static_cast<long>(::getpid()), attempt++);
    const std::string path = directory + "/." + final_name + suffix;
    // A new file gets the umask's bits through open; a replacement gets the old file's.
    const int descriptor = open_retrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) raise_errno(errno);
    // fchmod sets the bits exactly, whereas the mode given to open is cut by the umask.
    if (permission_bits && ::fchmod(descriptor, static_cast<mode_t>(*permission_bits)) != 0) {
      // Saved first, since close and unlink may overwrite errno.
      const int error_number = errno;
      ::close(descriptor);
      ::unlink(path.c_str());
      raise_errno(error_number);
    }
    temporary_path = path;
    return descriptor;
  }
}

std::size_t host_read(int descriptor, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) raise_errno(errno);
  }
}

int host_write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take only part: if 200 of 512 bytes went out, the next turn offers the remaining
    // 312.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

int host_sync(int descriptor) {
  return ::fsync(descriptor) == 0 ? 0 : errno;
}

std::uint32_t host_size(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) throw RunError(error_code::bad_record_number);
  return static_cast<std::uint32_t>(status.st_size);
}

// Not repeated on EINTR: Linux has released the descriptor by then, and its number may already
// belong to another file.
int host_close(int descriptor) {
  return ::close(descriptor) == 0 ? 0 : errno;
}

int host_rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void host_remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) raise_errno(errno);
}

void host_remove_quietly(const std::string& path) {
  ::unlink(path.c_str());
}

}  // namespace quilmar
