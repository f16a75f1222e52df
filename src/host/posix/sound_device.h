#pragma once

#include <memory>

#include "host/tone_output.h"

namespace quilmar::posix {

// Where the program's tones sound: the PC speaker when the host has one the user may drive,
// else the sound card, else nowhere (the timing is the same); nowhere at all when the sound is
// off. The choice is made at the first tone, so a run without tones never opens a device.
class SoundDevice : public ToneOutput {
 public:
  explicit SoundDevice(bool sound_off) : sound_off_(sound_off) {}
  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  ToneOutput& chosen();

  bool sound_off_;
  std::unique_ptr<ToneOutput> output_;
};

}  // namespace quilmar::posix
