#pragma once

// mmsystem.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <list>
#include <memory>
#include <vector>

#include "host/terminal_and_card_hosts/square_wave.h"
#include "host/tone_output.h"

namespace quilmar::windows {

// Tones on the sound card through waveOut: a square wave at the timer-divisor pitch, each tone's
// samples handed to the device as soon as the tone is queued, so the program never waits for
// the sound.
class WaveOutToneOutput : public ToneOutput {
 public:
  // The default device, or nothing when there is none.
  static std::unique_ptr<WaveOutToneOutput> open();
  ~WaveOutToneOutput() override;

  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  struct Block {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
  };

  explicit WaveOutToneOutput(HWAVEOUT device);
  // Gives back the blocks the device has played.
  void reap(bool all);

  HWAVEOUT device_;
  ToneSampler sampler_;
  std::list<Block> blocks_;
};

// The sound device of a Windows host: the sound card, or nothing.
std::unique_ptr<ToneOutput> open_sound_card();

}  // namespace quilmar::windows
