#pragma once

#include <cstdint>
#include <string_view>

#include "host/host_files.h"

namespace quilmar {

// The drop files a run reads and writes. The files written come in the order they are put in
// place, DOOR.SYS first.
enum class DropFile : std::uint8_t {
  dorinfo,  // read from the source directory, by the name the settings give
  door_sys,
  door32_sys,
  chain_txt,
  doorfile_sr,
  callinfo_bbs,
  sfdoors_dat,
  tribbs_sys,
};

inline constexpr DropFile written_drop_files[] = {
    DropFile::door_sys,     DropFile::door32_sys,  DropFile::chain_txt,  DropFile::doorfile_sr,
    DropFile::callinfo_bbs, DropFile::sfdoors_dat, DropFile::tribbs_sys,
};
inline constexpr std::size_t written_drop_file_count = std::size(written_drop_files);
static_assert(written_drop_file_count <= most_replacements_at_once,
              "every host's way out keeps a temporary for each file a run writes");

// A written file's name in capitals, as QUILMAR_WRITE names it: "DOOR32.SYS".
std::string_view drop_file_name(DropFile file);

// Whether a new file of this name is made in small letters where the host's names have letter
// case: the layout's own description asks for door32.sys so.
bool made_in_small_letters(DropFile file);

}  // namespace quilmar
