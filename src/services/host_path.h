#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/host_files.h"
#include "services/dos/dos_error.h"
#include "services/dos/dos_path.h"

namespace quilmar {

// Where a DOS path lands on the host: the directory that holds its last component, and the
// host's spelling of that component (its normal form when no such name exists yet).
struct HostPath {
  std::string directory;
  std::string name;
  bool exists = false;
  HostFileInfo info;  // of the named file, when it exists

  std::string full() const;
};

// What the host says of a path; a failure other than "not there" raises its code.
HostFileInfo checked_info(const std::string& host_path);

// The host directory of a drive: its drive setting, else the host's own drive of that letter
// (on a Unix host only C:, the root). Raises 68 for a drive that does not exist.
std::string drive_root(char drive);

// Where a path lands on the host. The directory of the path is the host directory it was typed
// as, when it exists so (see note_typed_directory); else the normal form of the path, found on
// the host name by name (find_host_directories): a name that matches no directory, or more than
// one, raises `missing_directory`. A path without a drive letter or a
// leading separator starts from the working directory (76 when the host cannot give it),
// whatever drive C: is mapped to; one that starts with a separator is on the current drive C:,
// as mapped; one with a drive letter is on that drive. The last component, a file, is found by
// its whole name ignoring case, never by the 8.3 form of a longer name. A directory of the path
// that does not exist raises `missing_directory`. Wildcards are a bad name (64): a pattern is
// never expanded.
HostPath resolve_host_path(std::string_view typed, DosError missing_directory);

// A path as the sysop typed it, for the line on the error stream: a directory of the command
// line typed in the host's form (no drive letter, no backslash) as typed, then "/" and the
// file's name in capitals; any other path in its DOS form, in capitals.
std::string path_as_typed(std::string_view dos_path);

// A directory from the command line, as the program holds it (`dos_directory`, in capitals)
// and as it was typed. A path whose directory is `dos_directory` uses the typed spelling when
// that is a directory on the host.
void note_typed_directory(const std::string& dos_directory, const std::string& typed);
// Forgets the typed directories and what was found of them and of the working directory (a
// fresh run).
void forget_typed_directories();

// The host name in `directory` that is `name` but for letter case: the one spelled in capitals
// wins, then the one spelled as given, then the first in byte order; empty when there is none.
// `info` gets what the host says of the name found.
std::string find_host_file(const std::string& directory, const std::string& name,
                           HostFileInfo& info);

// The host directories in `directory` that a component of a DOS path is: those that are its
// whole name but for letter case; for a component within 8.3, when none is, those whose 8.3 form
// it is. A name is found only when it is that name: the caller takes exactly one, never a pick
// of several.
std::vector<std::string> find_host_directories(const std::string& directory,
                                               const PathComponent& component);

}  // namespace quilmar
