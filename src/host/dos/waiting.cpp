/*
 * Acts on a break first, then silences a tone that has run out.
 */
#include "host/dos/waiting.h"

#include "host/dos/emergency.h"
#include "host/dos/pc_speaker.h"

namespace quilmar::dos {

void while_waiting(std::int64_t now_ns) {
  act_on_break();
  stop_finished_tone(now_ns);
}

}  // namespace quilmar::dos
