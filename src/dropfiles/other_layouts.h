#pragma once

#include <span>

#include "dropfiles/layout.h"

// The drop files besides DOOR.SYS, each in the order its readers take its lines.
namespace quilmar {

std::span<const LayoutLine> door32_sys_layout();    // 11 lines
std::span<const LayoutLine> chain_txt_layout();     // 32 lines, WWIV's
std::span<const LayoutLine> doorfile_sr_layout();   // 8 lines, Solar Realms
std::span<const LayoutLine> callinfo_bbs_layout();  // 36 lines, Wildcat 2
std::span<const LayoutLine> sfdoors_dat_layout();   // 32 lines, Spitfire
std::span<const LayoutLine> tribbs_sys_layout();    // 20 lines

}  // namespace quilmar
