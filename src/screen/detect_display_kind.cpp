/*
 * Tells monochrome from colour by the port's low byte: 3B4h gives 180, 3D4h gives 212.
 */
#include "screen/detect_display_kind.h"

#include "app/program_state.h"
#include "services/console.h"

namespace quilmar {

void detect_display_kind() {
  const int low_byte = video_crtc_port() & 0xFF;
  program.display_kind = low_byte == 180 ? DisplayKind::monochrome : DisplayKind::colour;
}

}  // namespace quilmar
