/*
 * Carries out the host's file calls with POSIX system calls, on a host whose whole tree is the
 * single drive C, rooted at "/". The path functions turn typed text into native directories and
 * into names below a root; the rest open, read, measure, list and remove, and turn errno into a
 * HostStatus. An open descriptor travels in HostFile::handle from host_open_read to host_close,
 * which sets it back to -1.
 */
#include "host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "host/posix/file_errors.h"
#include "services/dos/dos_path.h"

namespace quilmar {

using posix::failure_for;
using posix::last_error;
using posix::open_retrying;

namespace {

int descriptor_of(HostFile file) {
  return static_cast<int>(file.handle);
}

// Must directly follow the open, because last_error depends on the errno that call left. On
// failure `file` is not touched.
HostStatus opened(int descriptor, HostFile& file) {
  if (descriptor < 0) return last_error();
  file.handle = descriptor;
  return DosError::none;
}

}  // namespace

std::optional<std::string> host_drive_directory(char drive) {
  if (drive == 'C') return std::string("/");
  return std::nullopt;
}

char host_current_drive() {
  return 'C';
}

std::optional<std::string> host_drive_working_directory(char) {
  return std::nullopt;
}

bool host_names_are_dos_names() {
  return false;
}

bool host_names_have_case() {
  return true;
}

// The root already ends in the separator: "/" and "a" give "/a", while "/srv" and "a" give
// "/srv/a".
std::string host_join(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// Trailing slashes go, so "/srv/bbs//" becomes "/srv/bbs". A path of nothing but slashes, or an
// empty one, becomes "/".
std::string host_directory_form(const std::string& path) {
  const std::size_t last = path.find_last_not_of('/');
  return last == std::string::npos ? std::string("/") : path.substr(0, last + 1);
}

// An empty list means `path` is the root itself, and no value means it lies outside. `root` must
// have no trailing slash unless it is "/". The slash added for the comparison keeps "/srvx/a" from
// passing as something below "/srv".
std::optional<std::vector<std::string>> host_names_below(const std::string& root,
                                                         const std::string& path) {
  std::string inside;
  if (root == "/") {
    inside = path;
  } else if (path == root) {
    return std::vector<std::string>();
  } else if (path.compare(0, root.size() + 1, root + "/") == 0) {
    inside = path.substr(root.size());
  } else {
    return std::nullopt;
  }
  const std::vector<std::string_view> names = path_names(inside, "/");
  return std::vector<std::string>(names.begin(), names.end());
}

// Gives no value for whatever is not a native directory: text with a backslash or a drive letter,
// a relative name without a working directory to start from, or a path that is not an existing
// directory.
std::optional<std::string> host_native_directory(const std::string& typed,
                                                 const std::string& working_directory) {
  if (typed.empty() || typed.find('\\') != std::string::npos) return std::nullopt;
  if (typed.size() >= 2 && typed[1] == ':') return std::nullopt;  // a drive letter
  if (typed.front() != '/' && working_directory.empty()) return std::nullopt;
  std::string directory = typed.front() == '/' ? typed : host_join(working_directory, typed);
  // "." components say nothing; ".." ones stay, since a link may stand before them.
  for (std::size_t dot; (dot = directory.find("/./")) != std::string::npos;) {
    // Only "/." is cut and the second slash stays, so that a following "./" is found too:
    // "/a/././b" becomes "/a/./b", then "/a/b".
    directory.erase(dot, 2);
  }
  if (directory.size() > 2 && directory.compare(directory.size() - 2, 2, "/.") == 0) {
    directory.resize(directory.size() - 2);
  }
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return host_directory_form(directory);
}

HostStatus host_working_directory(std::string& directory) {
  // A directory that was removed has no name any more (ENOENT); one deeper than PATH_MAX asks
  // for more room (ERANGE).
  std::string buffer(PATH_MAX, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // The doubling is bounded: a buffer already over 1 MiB is not grown again, and the call fails.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return DosError::path_not_found;
    buffer.resize(buffer.size() * 2);
  }
  // Taken as a C string, which leaves out the unused rest of the buffer.
  directory.assign(buffer.c_str());
  // Linux names an unreachable directory "(unreachable)/...": no path of this file system.
  if (directory.empty() || directory.front() != '/') return DosError::path_not_found;
  return DosError::none;
}

// A missing name is a success with `exists` false, and so is a link whose destination is missing.
// Other failures are reported.
HostStatus host_file_info(const std::string& path, HostFileInfo& info) {
  struct stat status {};
  info = HostFileInfo();
  // The name itself first: unless it is a symbolic link, that is all there is to know.
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? HostStatus() : last_error();
  // For a link, stat overwrites `status`, so the fields below describe its destination.
  if (S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? HostStatus() : last_error();
  }
  info.exists = true;
  info.is_directory = S_ISDIR(status.st_mode);
  info.is_regular = S_ISREG(status.st_mode);
  info.owner_writable = (status.st_mode & S_IWUSR) != 0;
  info.size = static_cast<std::uint64_t>(status.st_size);
  return DosError::none;
}

HostStatus host_directory_names(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return last_error();
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(stream);
  // readdir gives no particular order; sorting makes the list the same from one run to the next.
  std::sort(names.begin(), names.end());
  return DosError::none;
}

HostStatus host_open_read(const std::string& path, HostFile& file) {
  const int descriptor = open_retrying(path, O_RDONLY);
  if (descriptor < 0 && errno == ENOENT) return {DosError::file_not_found, ENOENT};
  return opened(descriptor, file);
}

// Success with a count of 0 is the end of the file for a nonzero `size`, and a count below `size`
// is no error.
HostStatus host_read(HostFile file, char* buffer, std::size_t size, std::size_t& count) {
  for (;;) {
    const ssize_t read = ::read(descriptor_of(file), buffer, size);
    if (read >= 0) {
      count = static_cast<std::size_t>(read);
      return DosError::none;
    }
    if (errno != EINTR) return last_error();
  }
}

HostStatus host_seek(HostFile file, std::uint64_t position) {
  const off_t wanted = static_cast<off_t>(position);
  return ::lseek(descriptor_of(file), wanted, SEEK_SET) == wanted ? HostStatus() : last_error();
}

HostStatus host_size(HostFile file, std::uint32_t& size) {
  struct stat status {};
  if (::fstat(descriptor_of(file), &status) != 0) return {DosError::bad_record_number, errno};
  size = static_cast<std::uint32_t>(status.st_size);
  return DosError::none;
}

HostStatus host_close(HostFile& file) {
  if (!file.is_open()) return DosError::none;
  const int result = ::close(descriptor_of(file));
  // Forgotten even when close fails: Linux has released the number by then, and closing it again
  // could hit a file opened since.
  file.handle = -1;
  return result == 0 ? HostStatus() : last_error();
}

// A symbolic link is removed itself, not its destination.
HostStatus host_remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? HostStatus() : last_error();
}

}  // namespace quilmar
