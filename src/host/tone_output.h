#pragma once

#include "services/dos/tone_schedule.h"

namespace quilmar {

// Where tones sound. The scheduler owns the timing; an output only plays what it is given.
class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  // Gets ready to sound, before the first tone of a run is placed: a device that takes long to
  // open (waveOut under wine takes some 80 ms) must not push the tones after the first one out
  // of the run.
  virtual void prepare() {}
  virtual void play(const ScheduledTone& tone) = 0;
  // Stops what sounds and drops what is queued.
  virtual void silence() = 0;
};

// Keeps every tone's timing and makes no sound.
class SilentToneOutput : public ToneOutput {
 public:
  void play(const ScheduledTone&) override {}
  void silence() override {}
};

}  // namespace quilmar
