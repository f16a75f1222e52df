#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_files.h"
#include "services/dos/dos_error.h"
#include "services/dos/dos_path.h"

namespace quilmar {

// Raises a host operation's failure with what it concerns and the host's words for it; does
// nothing for success.
void raise_if_failed(const HostStatus& status, std::string_view subject);

// What a directory of the command line is on the host, found once for the whole run.
enum class DirectoryState : std::uint8_t {
  unresolved,   // not looked up: each path in it is found on its own
  as_typed,     // it exists on the host as the sysop typed it
  by_dos_name,  // its DOS form names a host directory
  not_there,    // neither: every open in it fails as `failure` says
};

struct ResolvedDirectory {
  DirectoryState state = DirectoryState::unresolved;
  std::string typed;           // as the sysop typed it
  std::string host;            // as_typed, by_dos_name: the host directory
  std::size_t dos_length = 0;  // by_dos_name: the length of its DOS normal form
  // not_there: the code, and what is named with it (empty: the path of the file asked for)
  // and the host's reason.
  Failure failure;
};

// The directory `dos_directory` (the program's text of it, in capitals) that the sysop typed as
// `typed`: the host directory typed, when it exists so; else the one its DOS form names; else
// what an open of a file in it will raise. Raises nothing itself.
ResolvedDirectory resolve_directory(std::string_view dos_directory, std::string_view typed);

// Where a DOS path lands on the host: the directory that holds its last component, and the
// host's spelling of that component (its normal form when no such name exists yet).
struct HostPath {
  std::string directory;
  std::string name;
  bool exists = false;
  HostFileInfo info;  // of the named file, when it exists

  std::string full() const;
};

// Where a path lands on the host. `directory`, when given, is the path's directory as
// resolve_directory found it: only the file in it is looked for. Otherwise the whole path is
// found: a path without a drive letter or a leading separator from the working directory (76
// when the host cannot give it), whatever drive C: is mapped to; one that starts with a
// separator on the current drive C:, as mapped; one with a drive letter on that drive; each
// directory name by find_host_directories, where none or several raise `missing_directory`.
// The last component, a file, is found by its whole name ignoring case, never by the 8.3 form
// of a longer name. Wildcards are a bad name (64): a pattern is never expanded.
HostPath resolve_host_path(std::string_view path, DosError missing_directory,
                           const ResolvedDirectory* directory = nullptr);

// A path as the sysop typed it, for the line on the error stream: in a directory typed in the
// host's form (no drive letter, no backslash), that directory as typed, then "/" and the file's
// name in capitals; any other path in its DOS form, in capitals.
std::string path_as_typed(std::string_view dos_path, const ResolvedDirectory* directory);

// Forgets the working directory asked for (a fresh run).
void forget_working_directory();

}  // namespace quilmar
