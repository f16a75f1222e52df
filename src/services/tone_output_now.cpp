#include "services/tone_output_now.h"

namespace quilmar {

// Tones make no sound on this host yet, so there is nothing to stop.
void tone_output_silence_now() {}

}  // namespace quilmar
