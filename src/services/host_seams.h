#pragma once

#include "services/clock.h"
#include "services/keyboard.h"
#include "services/tone_output.h"

// The narrow seam between the services and the host: the clock, the keyboard and where tones
// sound. The program uses the real ones; in-process tests put fakes in their place.
namespace quilmar {

Clock& host_clock();
Keyboard& host_keyboard();
ToneOutput& host_tone_output();

// nullptr puts the real one back.
void use_clock(Clock* clock);
void use_keyboard(Keyboard* keyboard);
void use_tone_output(ToneOutput* output);

}  // namespace quilmar
