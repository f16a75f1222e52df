/*
 * Tries the PC speaker first and opens the ALSA output only when that gives nothing.
 */
#include "host/posix/sound_device.h"

#include "host/posix/alsa_tone_output.h"
#include "host/posix/pc_speaker_output.h"

namespace quilmar::posix {

std::unique_ptr<ToneOutput> open_sound_device() {
  if (auto speaker = PcSpeakerOutput::open()) return speaker;
  return AlsaToneOutput::open();
}

}  // namespace quilmar::posix
