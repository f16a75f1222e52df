#pragma once

#include <cstdint>
#include <optional>

namespace quilmar {

// Queues a tone of `frequency_hz` (0: a silent pause) lasting `duration_ticks` clock ticks,
// after waiting until at most 1/32 tick of the sounding tone is left; returns while it sounds.
// A duration of 0 silences the speaker. Raises 5 for arguments out of range. A tone that fell
// due while the program was stopped is not played; its time passes as if it had been.
void speaker_tone(int frequency_hz, double duration_ticks);

// When the last call was due to return on the schedule of the tones queued (while its tone
// sounds), if the program was stopped and continued since that tone was placed; nothing
// otherwise. What follows the tones then keeps their schedule, not the moment it went on.
std::optional<std::int64_t> speaker_return_due_after_stop_ns();

// Stops a tone still sounding (the end of the program).
void speaker_silence();

// Forgets every scheduled tone.
void speaker_reset();

}  // namespace quilmar
