#pragma once

#include <array>
#include <string_view>

#include "services/dos/text.h"

namespace quilmar {

inline constexpr int banner_width = 65;
inline constexpr int banner_face_rows = 5;

// The letters' face, QUILMAR in seven boxes: '#' a full face cell, 'v' a lower-half face cell
// (where a stroke begins half a row lower; first row only), ' ' no face.
extern const std::array<std::string_view, banner_face_rows> banner_face;

// The seven 65-character texts of the banner: the face in 177, its drop shadow one column
// right and half a row down in 219, 220 and 223, and a seventh text of blanks.
const std::array<Text, 7>& title_banner();

}  // namespace quilmar
