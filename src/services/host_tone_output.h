#pragma once

#include <memory>

#include "services/tone_output.h"

namespace quilmar {

// Where the program's tones sound: the PC speaker when the host has one the user may drive,
// else the sound card, else nowhere (the timing is the same). QUILMAR_SOUND=off silences them.
// The choice is made at the first tone, so a run without tones never opens a device.
class HostToneOutput : public ToneOutput {
 public:
  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  ToneOutput& chosen();

  std::unique_ptr<ToneOutput> output_;
};

// Silences the PC speaker from a signal handler: async-signal-safe. (A sound server stops the
// stream of a process that ends.)
void tone_output_silence_now();

}  // namespace quilmar
