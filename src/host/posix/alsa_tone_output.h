#pragma once

#include <memory>
#include <vector>

#include "host/terminal_and_card_hosts/square_wave.h"
#include "host/tone_output.h"

struct _snd_pcm;

namespace quilmar::posix {

// Tones on the sound card through ALSA (and so PipeWire or PulseAudio): a square wave at the
// timer-divisor pitch. Each tone's samples are handed to the device as soon as the tone is
// queued, so the device is fed ahead of the scheduler and never makes the program wait.
class AlsaToneOutput : public ToneOutput {
 public:
  // The default PCM device opened without blocking, or nothing when there is none.
  static std::unique_ptr<AlsaToneOutput> open();
  ~AlsaToneOutput() override;

  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  explicit AlsaToneOutput(_snd_pcm* pcm);
  void write(const std::vector<std::int16_t>& samples);

  _snd_pcm* pcm_;
  ToneSampler sampler_;
};

}  // namespace quilmar::posix
