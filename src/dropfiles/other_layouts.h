#pragma once

#include "dropfiles/layout.h"

// The drop files besides DOOR.SYS, each in the order its readers take its lines.
namespace quilmar {

Layout door32_sys_layout();    // 11 lines
Layout chain_txt_layout();     // 32 lines, WWIV's
Layout doorfile_sr_layout();   // 8 lines, Solar Realms
Layout callinfo_bbs_layout();  // 36 lines, Wildcat 2
Layout sfdoors_dat_layout();   // 32 lines, Spitfire
Layout tribbs_sys_layout();    // 20 lines

}  // namespace quilmar
