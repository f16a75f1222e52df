#pragma once

// mmsystem.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <list>
#include <memory>
#include <vector>

#include "host/tone_output.h"
#include "services/dos/square_wave.h"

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

  static constexpr unsigned sample_rate_hz = 48000;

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

// Where the program's tones sound: the sound card, else nowhere (the timing is the same);
// nowhere at all when the sound is off. The device is opened at the first tone.
class SoundCard : public ToneOutput {
 public:
  explicit SoundCard(bool sound_off) : sound_off_(sound_off) {}
  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  bool sound_off_;
  bool chosen_ = false;
  std::unique_ptr<ToneOutput> output_;
};

}  // namespace quilmar::windows
