#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "host/tone_output.h"

namespace quilmar::posix {

// The PC speaker through the kernel's pcspkr input device (EV_SND, SND_TONE). The device only
// knows "sound at this pitch" and "stop", so a helper thread switches it at each tone's start
// and end on the monotonic clock.
class PcSpeakerOutput : public ToneOutput {
 public:
  // The first input device that can sound tones and may be written, or nothing.
  static std::unique_ptr<PcSpeakerOutput> open();
  ~PcSpeakerOutput() override;

  void play(const ScheduledTone& tone) override;
  void silence() override;

 private:
  explicit PcSpeakerOutput(int descriptor);
  void sound(int frequency_hz);
  void run();

  int descriptor_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ScheduledTone> queue_;
  bool sounding_ = false;
  std::int64_t sounding_until_ns_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace quilmar::posix
