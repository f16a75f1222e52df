#pragma once

namespace quilmar {

// The banner, the title line and the framed caption; in colour on a blue screen when
// display_kind is "C", in the colours in force otherwise.
void show_title_screen();

}  // namespace quilmar
