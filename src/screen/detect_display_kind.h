#pragma once

namespace quilmar {

// Sets display_kind: "M" when the display adapter's CRT controller sits at a port whose low
// byte is B4h (monochrome), "C" otherwise.
void detect_display_kind();

}  // namespace quilmar
