/*
 * Picks a tone device at the first play and keeps it for later ones.
 */
#include "services/host_tone_output.h"

#include <cstdlib>
#include <cstring>

#include "services/alsa_tone_output.h"
#include "services/pc_speaker_output.h"

namespace quilmar {
namespace {

// Read by the signal handler.
PcSpeakerOutput* volatile open_pc_speaker = nullptr;

}  // namespace

ToneOutput& HostToneOutput::chosen() {
  if (output_) return *output_;
  const char* setting = std::getenv("QUILMAR_SOUND");
  // Only the exact text "off" skips the devices; "OFF" or an empty value does not.
  if (setting == nullptr || std::strcmp(setting, "off") != 0) {
    if (auto speaker = PcSpeakerOutput::open()) {
      // Taken before the move below, which leaves speaker null.
      open_pc_speaker = speaker.get();
      output_ = std::move(speaker);
    } else {
      output_ = AlsaToneOutput::open();
    }
  }
  if (!output_) output_ = std::make_unique<SilentToneOutput>();
  return *output_;
}

void HostToneOutput::play(const ScheduledTone& tone) {
  chosen().play(tone);
}

void HostToneOutput::silence() {
  // With no output chosen, nothing has sounded, so no device is opened just to be silenced.
  if (output_) output_->silence();
}

void tone_output_silence_now() {
  if (PcSpeakerOutput* speaker = open_pc_speaker) speaker->silence_now();
}

}  // namespace quilmar
