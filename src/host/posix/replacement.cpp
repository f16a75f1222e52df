// DOOR.SYS replaced the way trusted Unix tools replace a file: a temporary file renamed over
// it, keeping its permission bits and, as root, its owner; a symbolic link's destination
// replaced in its own directory; a file with several names, or in a directory the user may not
// write, rewritten in place with room made first. Never through a name another user could
// have planted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/host_files.h"
#include "host/posix/emergency.h"
#include "host/posix/file_errors.h"
#include "host/posix/write_fully.h"
#include "host/terminal_and_card_hosts/hidden_temporary_name.h"

namespace quilmar {

using posix::failure_for;
using posix::last_error;
using posix::open_retrying;

namespace {

constexpr int most_links_followed = 40;

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool sticky_and_world_writable(const struct stat& directory) {
  return (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
}

// The kernel's protected_symlinks rule: a link in a sticky world-writable directory is
// followed only when its owner is the user or the directory's owner.
bool may_follow(const std::string& link, const struct stat& link_status) {
  struct stat directory {};
  if (::stat(directory_of(link).c_str(), &directory) != 0) return false;
  if (!sticky_and_world_writable(directory)) return true;
  return link_status.st_uid == ::geteuid() || link_status.st_uid == directory.st_uid;
}

// A file is written over in place only when the user owns it or its directory is not
// world-writable: otherwise its name may have been planted.
bool may_rewrite_in_place(const std::string& path, const struct stat& status) {
  if (status.st_uid == ::geteuid()) return true;
  struct stat directory {};
  return ::stat(directory_of(path).c_str(), &directory) == 0 && (directory.st_mode & S_IWOTH) == 0;
}

// The destination of a link, relative to the link's own directory.
bool link_destination(const std::string& link, std::string& destination) {
  char buffer[4096];
  const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  if (length < 0) return false;
  destination.assign(buffer, static_cast<std::size_t>(length));
  if (destination.empty() || destination.front() != '/') {
    destination = host_join(directory_of(link), destination);
  }
  return true;
}

HostStatus begin_in_place(HostReplacement& replacement) {
  const int descriptor = open_retrying(replacement.target, O_WRONLY);
  if (descriptor < 0) return last_error();
  replacement.file.handle = descriptor;
  replacement.in_place = true;
  return DosError::none;
}

// A new hidden file beside the target; a leading dot keeps it out of every DOS name lookup.
// `mode` is what open(2) makes of it, less the umask.
int create_temporary(HostReplacement& replacement, mode_t mode) {
  static unsigned attempt = 0;
  for (;;) {
    const std::string directory = directory_of(replacement.target);
    const std::string name = replacement.target.substr(replacement.target.rfind('/') + 1);
    const std::string path = host_join(
        directory, hidden_temporary_name(name, static_cast<unsigned long>(::getpid()), attempt++));
    const int descriptor = open_retrying(path, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor >= 0) {
      posix::emergency_add_temporary(path);
      replacement.temporary = path;
    }
    return descriptor;
  }
}

// The old file's permission bits, and as root its owner and group, on the new one.
HostStatus take_over_attributes(int descriptor, const struct stat& old) {
  if (::fchmod(descriptor, old.st_mode & 07777) != 0) return last_error();
  if (::geteuid() == 0) {
    // A file system without owners refuses; the file is still whole.
    [[maybe_unused]] const int ignored = ::fchown(descriptor, old.st_uid, old.st_gid);
  }
  return DosError::none;
}

// A new file is readable by no more users than the drop file it was made from (which holds the
// caller's name and town), and always by its owner, so that the next run can replace it.
struct NewFileOwnership {
  mode_t mode = 0666;
  bool known = false;
  struct stat source {};
};

NewFileOwnership ownership_from(const std::string& made_from) {
  NewFileOwnership ownership;
  if (!made_from.empty() && ::stat(made_from.c_str(), &ownership.source) == 0) {
    ownership.mode = (ownership.source.st_mode & 0666) | 0600;
    ownership.known = true;
  }
  return ownership;
}

HostStatus write_at(int descriptor, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t count = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return last_error();
    if (count == 0) return DosError::io_error;
    bytes.remove_prefix(static_cast<std::size_t>(count));
    offset += count;
  }
  return DosError::none;
}

// Room first, then the bytes from the first one, then the length: a failure before the
// overwrite leaves the old content whole.
HostStatus rewrite_in_place(int descriptor, const std::string& bytes) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return last_error();
  const auto old_length = static_cast<off_t>(status.st_size);
  const auto new_length = static_cast<off_t>(bytes.size());
  std::size_t first_part = bytes.size();
  if (new_length > old_length) {
    const int result = ::fallocate(descriptor, 0, old_length, new_length - old_length);
    if (result != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return last_error();
    if (result != 0) {
      // No fallocate here: the part beyond the old end goes first.
      const HostStatus error =
          write_at(descriptor, std::string_view(bytes).substr(static_cast<std::size_t>(old_length)),
                   old_length);
      if (error.failed()) {
        [[maybe_unused]] const int ignored = ::ftruncate(descriptor, old_length);
        return error;
      }
      first_part = static_cast<std::size_t>(old_length);
    }
  }
  const HostStatus error = write_at(descriptor, std::string_view(bytes).substr(0, first_part), 0);
  if (error.failed()) return error;
  if (::ftruncate(descriptor, new_length) != 0) return last_error();
  return DosError::none;
}

}  // namespace

HostStatus host_begin_replacement(const std::string& path, const std::string& made_from,
                                  HostReplacement& replacement) {
  replacement = HostReplacement();
  replacement.target = path;
  struct stat status {};
  bool exists = ::lstat(path.c_str(), &status) == 0;
  for (int hop = 0; exists && S_ISLNK(status.st_mode) && may_follow(replacement.target, status);
       ++hop) {
    std::string destination;
    if (hop == most_links_followed || !link_destination(replacement.target, destination)) {
      return failure_for(ELOOP);
    }
    replacement.target = destination;
    exists = ::lstat(destination.c_str(), &status) == 0;
  }
  if (!exists && errno != ENOENT) return last_error();
  // A link still here was not followed: it is itself replaced, never written through.
  const bool regular = exists && S_ISREG(status.st_mode);
  if (regular && status.st_nlink > 1 && may_rewrite_in_place(replacement.target, status)) {
    return begin_in_place(replacement);
  }
  // An existing file's own mode is set below; a new one's comes from what it is made from.
  const NewFileOwnership ownership = regular ? NewFileOwnership() : ownership_from(made_from);
  const int descriptor = create_temporary(replacement, regular ? 0600 : ownership.mode);
  if (descriptor < 0) {
    const int error_number = errno;
    const bool refused = error_number == EACCES || error_number == EPERM;
    if (refused && regular && may_rewrite_in_place(replacement.target, status) &&
        ::access(replacement.target.c_str(), W_OK) == 0) {
      return begin_in_place(replacement);
    }
    return failure_for(error_number);
  }
  replacement.file.handle = descriptor;
  if (regular) {
    const HostStatus error = take_over_attributes(descriptor, status);
    if (error.failed()) {
      host_discard_replacement(replacement);
      return error;
    }
  } else if (ownership.known && ::geteuid() == 0) {
    // A door run as the BBS's user can still read what root wrote for it; a file system
    // without owners refuses, and the file is still whole.
    [[maybe_unused]] const int ignored =
        ::fchown(descriptor, ownership.source.st_uid, ownership.source.st_gid);
  }
  return DosError::none;
}

HostStatus host_replacement_write(HostReplacement& replacement, std::string_view bytes) {
  if (replacement.in_place) {
    replacement.held.append(bytes);
    return DosError::none;
  }
  const int error_number = posix::write_fully(static_cast<int>(replacement.file.handle), bytes);
  return error_number == 0 ? HostStatus() : failure_for(error_number);
}

HostStatus host_commit_replacement(HostReplacement& replacement) {
  HostStatus error = DosError::none;
  if (replacement.in_place) {
    error = rewrite_in_place(static_cast<int>(replacement.file.handle), replacement.held);
    const HostStatus closing = host_close(replacement.file);
    if (!error.failed()) error = closing;
    return error;
  }
  // Written through to the file system, not forced to the disk: the door reads it at once and
  // every caller gets a new one, while the rename alone keeps it whole.
  error = host_close(replacement.file);
  if (!error.failed() && ::rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
    error = last_error();
  }
  if (error.failed()) {
    host_discard_replacement(replacement);
    return error;
  }
  posix::emergency_forget_temporary(replacement.temporary);
  replacement.temporary.clear();
  return DosError::none;
}

HostStatus host_finish_replacement(HostReplacement& replacement) {
  if (replacement.in_place) return DosError::none;
  const HostStatus closed = host_close(replacement.file);
  if (closed.failed()) host_discard_replacement(replacement);
  return closed;
}

void host_discard_replacement(HostReplacement& replacement) {
  // The new content is thrown away: how its descriptor closes no longer matters.
  [[maybe_unused]] const HostStatus ignored = host_close(replacement.file);
  if (!replacement.temporary.empty()) {
    ::unlink(replacement.temporary.c_str());
    posix::emergency_forget_temporary(replacement.temporary);
    replacement.temporary.clear();
  }
  replacement.held.clear();
}

}  // namespace quilmar
