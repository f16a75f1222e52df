#include "host/posix/sound_device.h"

#include "host/posix/alsa_tone_output.h"
#include "host/posix/pc_speaker_output.h"

namespace quilmar::posix {

ToneOutput& SoundDevice::chosen() {
  if (output_) return *output_;
  if (!sound_off_) {
    if (auto speaker = PcSpeakerOutput::open()) {
      output_ = std::move(speaker);
    } else {
      output_ = AlsaToneOutput::open();
    }
  }
  if (!output_) output_ = std::make_unique<SilentToneOutput>();
  return *output_;
}

void SoundDevice::play(const ScheduledTone& tone) {
  chosen().play(tone);
}

void SoundDevice::silence() {
  if (output_) output_->silence();
}

}  // namespace quilmar::posix
