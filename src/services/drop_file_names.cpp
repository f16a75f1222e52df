/*
 * Fixed lookups from a drop file to its name in capitals and to the letter case a new one is made
 * in; no state is kept.
 */
#include "services/drop_file_names.h"

namespace quilmar {

std::string_view drop_file_name(DropFile file) {
  switch (file) {
    case DropFile::dorinfo:
      return "DORINFO1.DEF";
    case DropFile::door_sys:
      return "DOOR.SYS";
    case DropFile::door32_sys:
      return "DOOR32.SYS";
    case DropFile::chain_txt:
      return "CHAIN.TXT";
    case DropFile::doorfile_sr:
      return "DOORFILE.SR";
    case DropFile::callinfo_bbs:
      return "CALLINFO.BBS";
    case DropFile::sfdoors_dat:
      return "SFDOORS.DAT";
    case DropFile::tribbs_sys:
      return "TRIBBS.SYS";
  }
  // Only a value outside the enumeration gets here; without a default case, compilers can warn
  // about an unnamed enumerator.
  return {};
}

bool made_in_small_letters(DropFile file) {
  return file == DropFile::door32_sys;
}

}  // namespace quilmar
