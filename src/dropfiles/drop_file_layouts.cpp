/*
 * Picks the line table for a drop file kind, so that write_door_sys can pass every kind through
 * the same write_layout call.
 */
#include "dropfiles/drop_file_layouts.h"

#include "dropfiles/door_sys_layout.h"
#include "dropfiles/other_layouts.h"

namespace quilmar {

Layout layout_of(DropFile file, int door_sys_lines) {
  switch (file) {
    case DropFile::door32_sys:
      return door32_sys_layout();
    case DropFile::chain_txt:
      return chain_txt_layout();
    case DropFile::doorfile_sr:
      return doorfile_sr_layout();
    case DropFile::callinfo_bbs:
      return callinfo_bbs_layout();
    case DropFile::sfdoors_dat:
      return sfdoors_dat_layout();
    case DropFile::tribbs_sys:
      return tribbs_sys_layout();
    case DropFile::dorinfo:
    case DropFile::door_sys:
      break;
  }
  // Reached by door_sys, dorinfo and any value outside the enumerators, so no path ends without a
  // layout; door_sys_lines counts only here.
  return door_sys_layout(door_sys_lines);
}

}  // namespace quilmar
