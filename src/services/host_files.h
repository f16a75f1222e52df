#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The host's file system as a handful of free functions; the one POSIX source maps every host
// failure onto the DOS error codes of the file services and raises it as a RunError.
namespace quilmar {

struct HostFileInfo {
  bool exists = false;
  bool is_directory = false;
  bool is_regular = false;
  bool owner_writable = false;  // a file without the owner-write bit counts as read-only
  unsigned permission_bits = 0;
};

// The DOS code for a host errno value.
int run_error_for_errno(int error_number);

HostFileInfo host_file_info(const std::string& path);

// The names in a directory (without "." and ".."), or nothing when it cannot be listed.
std::optional<std::vector<std::string>> host_directory_names(const std::string& directory);

std::string host_working_directory();
std::string host_environment(const char* name);

// Open descriptors; every failure raises the mapped code.
int host_open_read(const std::string& path);
// Read-write, then write-only, then read-only; a read-only file goes straight to read-only.
// A missing file is created empty.
int host_open_probe(const std::string& path);
// A new, empty, exclusive file in `directory` named after `final_name`; its path is returned in
// `temporary_path`. The permission bits are `permission_bits` when given, else the umask's.
int host_create_temporary(const std::string& directory, const std::string& final_name,
                          std::optional<unsigned> permission_bits, std::string& temporary_path);

// Bytes read into buffer (0 at the end).
std::size_t host_read(int descriptor, char* buffer, std::size_t size);
// Writes everything or returns the errno value of the failure (0 when all was written).
int host_write_all(int descriptor, std::string_view bytes);
std::uint32_t host_size(int descriptor);
// Closes; returns the errno value of a failure (0 on success).
int host_close(int descriptor);
// Renames from over to; returns the errno value of the failure (0 on success).
int host_rename(const std::string& from, const std::string& to);
void host_remove(const std::string& path);  // raises the mapped code
void host_remove_quietly(const std::string& path);

}  // namespace quilmar
