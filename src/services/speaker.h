#pragma once

namespace quilmar {

// Queues a tone of `frequency_hz` (0: a silent pause) lasting `duration_ticks` clock ticks,
// after waiting until at most 1/32 tick of the sounding tone is left; returns while it sounds.
// A duration of 0 silences the speaker. Raises 5 for arguments out of range.
void speaker_tone(int frequency_hz, double duration_ticks);

// Stops a tone still sounding (the end of the program).
void speaker_silence();

// Forgets every scheduled tone.
void speaker_reset();

}  // namespace quilmar
