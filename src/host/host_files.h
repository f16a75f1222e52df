#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/dos/dos_error.h"

// The host's file system as a handful of free functions, one source per host. Every failure
// comes back as the DOS code of the file services (DosError::none for success); paths are the
// host's own.
namespace quilmar {

// An open host file; what the handle means is the host's business.
struct HostFile {
  std::intptr_t handle = -1;
  bool is_open() const { return handle >= 0; }
};

struct HostFileInfo {
  DosError error = DosError::none;  // a failure other than "not there"
  bool exists = false;
  bool is_directory = false;
  bool is_regular = false;
  bool owner_writable = false;  // a file without the owner-write bit counts as read-only
  unsigned permission_bits = 0;
};

// Paths, spelled the host's way.
std::string host_root_directory();
std::string host_join(const std::string& directory, const std::string& name);
// A directory without trailing separators; the root stays the root.
std::string host_directory_form(const std::string& path);
// The names of the directories from `root` down to `path` when `path` lies inside `root`
// (none for the root itself); nothing when it lies outside.
std::optional<std::vector<std::string>> host_names_below(const std::string& root,
                                                         const std::string& path);
std::string host_working_directory();

HostFileInfo host_file_info(const std::string& path);
// The names in a directory (without "." and ".."), in byte order, or nothing when it cannot
// be listed.
std::optional<std::vector<std::string>> host_directory_names(const std::string& directory);

DosError host_open_read(const std::string& path, HostFile& file);
// Read-write, then write-only, then read-only; a read-only file goes straight to read-only.
// A missing file is created empty.
DosError host_open_probe(const std::string& path, HostFile& file);
// A new, empty, exclusive, hidden file in `directory` named after `final_name`, removed again
// if the program is ended by a signal. The permission bits are `permission_bits` when given,
// else the host's default for a new file.
DosError host_create_temporary(const std::string& directory, const std::string& final_name,
                               std::optional<unsigned> permission_bits, HostFile& file,
                               std::string& temporary_path);

DosError host_read(HostFile file, char* buffer, std::size_t size, std::size_t& count);
DosError host_write_all(HostFile file, std::string_view bytes);
DosError host_size(HostFile file, std::uint32_t& size);
DosError host_close(HostFile& file);

// Puts a complete temporary file in the place of `target`.
DosError host_commit_temporary(const std::string& temporary_path, const std::string& target);
// Removes a temporary file that will not be put in place; never fails.
void host_discard_temporary(const std::string& temporary_path);
DosError host_remove(const std::string& path);

}  // namespace quilmar
