#pragma once

#include <memory>

#include "host/tone_output.h"

namespace quilmar::posix {

// The sound device of a Linux host: the PC speaker when the host has one the user may drive,
// else the sound card; nothing when it has neither.
std::unique_ptr<ToneOutput> open_sound_device();

}  // namespace quilmar::posix
