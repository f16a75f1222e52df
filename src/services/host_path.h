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
// (on a Unix host only C:, the root). Raises 68 for a drive that does not exist. Raises 68 for a
// drive that does not exist.
std::string drive_root(char drive);

// Where a path lands on the host. The directory of the path is the host directory it was typed
// as, when it exists so (see note_typed_directory); else the normal form of the path (current
// drive C:, its current directory the working directory), found on the host name by name
// through the 8.3 normal forms. The last component, a file, is found by its whole name
// ignoring case, never by the 8.3 form of a longer name. A directory of the path that does not
// exist raises `missing_directory`.
HostPath resolve_host_path(std::string_view typed, bool wildcards_allowed,
                           DosError missing_directory);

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

// The host name in `directory` whose normal form is `dos_name`: the one spelled exactly so,
// else the one that is `typed_name` but for case, else the first in byte order; empty when
// there is none.
std::string find_host_name(const std::string& directory, const std::string& dos_name,
                           const std::string& typed_name);

// The host names in `directory` whose normal form matches a DOS wildcard pattern.
std::vector<std::string> find_host_names_matching(const std::string& directory,
                                                  const std::string& dos_pattern);

}  // namespace quilmar
