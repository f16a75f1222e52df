#pragma once

#include <array>
#include <string_view>

namespace quilmar {

inline constexpr int banner_width = 65;
inline constexpr int banner_face_rows = 5;

// The letters' face, QUILMAR in seven boxes: '#' a full face cell, 'v' a lower-half face cell
// (where a stroke begins half a row lower; first row only), ' ' no face.
// Columns 1-6 Q, 10-15 U, 19-24 I, 28-33 L, 37-44 M, 48-53 A, 57-62 R.
inline constexpr std::array<std::string_view, banner_face_rows> banner_face = {
    "v####v   ##  ##   ######   ##       ###  ###   v####v   #####v   ",
    "##  ##   ##  ##     ##     ##       ########   ##  ##   ##  ##   ",
    "##  ##   ##  ##     ##     ##       ## ## ##   ######   #####    ",
    "## ###   ##  ##     ##     ##       ##    ##   ##  ##   ## ##    ",
    "######   ######   ######   ######   ##    ##   ##  ##   ##  ##   ",
};

// The seven 65-character texts of the banner: the face in 177, its drop shadow one column
// right and half a row down in 219, 220 and 223, and a seventh text of blanks. Drawn when the
// program is compiled.
const std::array<std::string_view, 7>& title_banner();

}  // namespace quilmar
