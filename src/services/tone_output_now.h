#pragma once

namespace quilmar {

// Silences the speaker from a signal handler: async-signal-safe.
void tone_output_silence_now();

}  // namespace quilmar
