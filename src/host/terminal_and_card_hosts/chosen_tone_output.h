#pragma once

#include <memory>

#include "host/tone_output.h"

namespace quilmar {

// Where the program's tones sound, chosen when the first tone is due, so that a run without
// tones (every successful conversion) opens no device: the host's device, else nowhere (the
// timing is the same); nowhere at all when the sound is off.
class ChosenToneOutput : public ToneOutput {
 public:
  // The host's device, or nothing when it has none it may use.
  using Opener = std::unique_ptr<ToneOutput> (*)();
  ChosenToneOutput(bool sound_off, Opener open) : sound_off_(sound_off), open_(open) {}

  void prepare() override { chosen(); }
  void play(const ScheduledTone& tone) override { chosen().play(tone); }
  void silence() override {
    if (output_) output_->silence();
  }

 private:
  ToneOutput& chosen();

  bool sound_off_;
  Opener open_;
  std::unique_ptr<ToneOutput> output_;
};

}  // namespace quilmar
