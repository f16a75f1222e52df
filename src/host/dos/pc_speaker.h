#pragma once

#include "host/clock.h"
#include "host/tone_output.h"

namespace quilmar::dos {

// The PC speaker, driven by the timer's channel 2 through the gate at port 61h. A tone starts
// on time (the scheduler hands it over at most 1/32 tick early) and sounds on while the program
// goes on; the next tone, a waiting loop past its end, or the end of the process stops it.
class PcSpeaker : public ToneOutput {
 public:
  explicit PcSpeaker(Clock& clock);
  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  Clock& clock_;
};

// Stops the tone sounding when its time is over at `now_ns`.
void stop_finished_tone(std::int64_t now_ns);

// The speaker off, whatever sounds; done on every way out of the process.
void speaker_off();

}  // namespace quilmar::dos
