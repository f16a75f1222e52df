#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/dos/dos_error.h"

// The host's file system as a handful of free functions, one source per host. Every failure
// comes back as a HostStatus: the DOS code of the file services and the host's own number for
// it; paths are the host's own.
namespace quilmar {

// What a host operation reports: DosError::none, or the file services' code for its failure
// with the host's own number for it (errno, GetLastError, the DOS error code; 0 where the
// verdict is the program's own), which only the host can put into words.
struct [[nodiscard]] HostStatus {
  DosError error = DosError::none;
  int host_number = 0;

  constexpr HostStatus() = default;
  constexpr HostStatus(DosError code, int number = 0) : error(code), host_number(number) {}
  constexpr bool failed() const { return error != DosError::none; }
};

// The host's words for a failure's number ("Input/output error"); empty for none.
std::string host_failure_reason(const HostStatus& status);

// An open host file; what the handle means is the host's business.
struct HostFile {
  std::intptr_t handle = -1;
  bool is_open() const { return handle >= 0; }
};

struct HostFileInfo {
  bool exists = false;
  bool is_directory = false;
  bool is_regular = false;
  bool owner_writable = false;  // a file without the owner-write bit counts as read-only
  bool hidden = false;          // hidden or a system file: a delete does not find it
  std::uint64_t size = 0;       // of a file, in bytes
};

// Paths, spelled the host's way.
// The directory a DOS drive letter (A-Z) stands for on this host without a setting, when the
// host has such a drive: on a Unix host only C:, its root.
std::optional<std::string> host_drive_directory(char drive);
// The drive that paths without a drive letter are on.
char host_current_drive();
// The current directory of a drive other than the current one, where the host keeps one for
// each drive (DOS); nothing where a drive's relative paths start from its root.
std::optional<std::string> host_drive_working_directory(char drive);
// Whether the host's names are DOS's own 8.3 names, which it finds in any letter case itself
// (DOS): the normal form of a DOS path is then its host path, looked up as a whole.
bool host_names_are_dos_names();
// Whether two names that differ only in letter case are two files (Linux), so that a name's
// letter case is the name's own.
bool host_names_have_case();
std::string host_join(const std::string& directory, const std::string& name);
// A directory without trailing separators; the root stays the root.
std::string host_directory_form(const std::string& path);
// The names of the directories from `root` down to `path` when `path` lies inside `root`
// (none for the root itself); nothing when it lies outside.
std::optional<std::vector<std::string>> host_names_below(const std::string& root,
                                                         const std::string& path);
// The process's working directory; path_not_found when the host cannot give it (it was
// removed, or lies beyond what the host can name).
HostStatus host_working_directory(std::string& directory);
// A directory as the user typed it, when it is one on this host as it stands: on a host whose
// paths are not DOS paths, one without a backslash or a drive letter. Nothing otherwise.
// A relative one is taken from `working_directory` (none when that is empty).
std::optional<std::string> host_native_directory(const std::string& typed,
                                                 const std::string& working_directory);

// What the host says of a path; one that is not there is no failure, only `exists` false.
HostStatus host_file_info(const std::string& path, HostFileInfo& info);
// The names in a directory (without "." and ".."), in byte order; a directory that cannot be
// listed gives its failure.
HostStatus host_directory_names(const std::string& directory, std::vector<std::string>& names);

HostStatus host_open_read(const std::string& path, HostFile& file);
HostStatus host_read(HostFile file, char* buffer, std::size_t size, std::size_t& count);
// Moves where the next read starts to `position`, counted from the file's first byte.
HostStatus host_seek(HostFile file, std::uint64_t position);
HostStatus host_size(HostFile file, std::uint32_t& size);
HostStatus host_close(HostFile& file);

// A file being replaced whole. The old file, if any, stays as it is until the commit: the new
// bytes go to a hidden temporary file beside it that the commit renames over it, or, where a
// rename would break what the file is (more than one name, a directory the user may not
// write), they are held and written over the old file at the commit, room made first.
// The most files a run replaces at once, each under its temporary name until all are complete:
// the way out of every host keeps that many temporaries to remove.
inline constexpr std::size_t most_replacements_at_once = 7;

struct HostReplacement {
  HostFile file;          // where the bytes go now
  std::string target;     // the file replaced: a symbolic link's destination, when followed
  std::string temporary;  // beside it, when it is replaced by rename
  bool in_place = false;
  std::string held;  // in place: the bytes, written at the commit
};

// Starts replacing (or creating) the file at `path`: every check of the target happens here.
// A file that does not exist yet is made no more readable than `made_from` (a host path; empty:
// the host's defaults), and as root it gets that file's owner.
HostStatus host_begin_replacement(const std::string& path, const std::string& made_from,
                                  HostReplacement& replacement);
HostStatus host_replacement_write(HostReplacement& replacement, std::string_view bytes);
// Closes the file the new content went to, so that every file of a run is complete before the
// first one is put in place; on a failure it is dropped. A file rewritten in place is written
// at the commit, once every other file is complete.
HostStatus host_finish_replacement(HostReplacement& replacement);
// Puts the new content in place; on a failure the old file is whole and nothing is left over.
HostStatus host_commit_replacement(HostReplacement& replacement);
// Drops the new content; never fails.
void host_discard_replacement(HostReplacement& replacement);

HostStatus host_remove(const std::string& path);

}  // namespace quilmar
