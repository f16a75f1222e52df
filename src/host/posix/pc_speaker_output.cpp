/*
 * Plays tones on the PC speaker by writing sound events to a Linux input device. play and silence
 * change the queue under mutex_ and wake a worker thread, whose loop in run starts each tone at
 * its scheduled time, so callers do not wait for the sound. While it is open, the device is also
 * known to the emergency code, which silences it if a signal ends or stops the program.
 */
#include "host/posix/pc_speaker_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "host/posix/emergency.h"
#include "host/posix/monotonic_clock.h"

namespace quilmar::posix {
namespace {

bool has_bit(const unsigned long* bits, int bit) {
  constexpr int per_word = 8 * sizeof(unsigned long);
  return (bits[bit / per_word] >> (bit % per_word)) & 1UL;
}

bool sounds_tones(int descriptor) {
  // Rounds up to whole words for the bits 0 to EV_MAX: with EV_MAX 31 and words of 64 bits, 95 /
  // 64 gives one word.
  unsigned long event_types[(EV_MAX + 8 * sizeof(unsigned long)) / (8 * sizeof(unsigned long))] =
      {};
  unsigned long sounds[(SND_MAX + 8 * sizeof(unsigned long)) / (8 * sizeof(unsigned long))] = {};
  if (::ioctl(descriptor, EVIOCGBIT(0, sizeof event_types), event_types) < 0) return false;
  // The device must send sounds at all before its list of sounds is worth asking for.
  if (!has_bit(event_types, EV_SND)) return false;
  if (::ioctl(descriptor, EVIOCGBIT(EV_SND, sizeof sounds), sounds) < 0) return false;
  return has_bit(sounds, SND_TONE);
}

std::chrono::steady_clock::time_point at(std::int64_t monotonic_ns) {
  // steady_clock is CLOCK_MONOTONIC on Linux, the clock the tones are scheduled on.
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(monotonic_ns));
}

}  // namespace

std::unique_ptr<PcSpeakerOutput> PcSpeakerOutput::open() {
  DIR* devices = ::opendir("/dev/input");
  if (devices == nullptr) return nullptr;
  int found = -1;
  while (const dirent* entry = ::readdir(devices)) {
    if (std::strncmp(entry->d_name, "event", 5) != 0) continue;
    const std::string path = std::string("/dev/input/") + entry->d_name;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // A device that may not be written to is passed over, and the search goes on.
    if (descriptor < 0) continue;
    if (sounds_tones(descriptor)) {
      found = descriptor;
      break;
    }
    ::close(descriptor);
  }
  ::closedir(devices);
  if (found < 0) return nullptr;
  return std::unique_ptr<PcSpeakerOutput>(new PcSpeakerOutput(found));
}

PcSpeakerOutput::PcSpeakerOutput(int descriptor)
    : descriptor_(descriptor), worker_([this] { run(); }) {
  emergency_watch_speaker(descriptor);
}

PcSpeakerOutput::~PcSpeakerOutput() {
  {
    // Set under the lock, so the worker cannot miss it between testing stopping_ and starting to
    // wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
  sound(0);
  // Before the close, so that a signal handler cannot write to a number that is closed or already
  // belongs to another file.
  emergency_watch_speaker(-1);
  ::close(descriptor_);
}

void PcSpeakerOutput::sound(int frequency_hz) {
  input_event event{};
  event.type = EV_SND;
  event.code = SND_TONE;
  // In hertz; 0 turns the sound off.
  event.value = frequency_hz;
  [[maybe_unused]] const ssize_t written = ::write(descriptor_, &event, sizeof event);
}

void PcSpeakerOutput::play(const ScheduledTone& tone) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(tone);
  }
  changed_.notify_all();
}

void PcSpeakerOutput::silence() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    sounding_ = false;
    // Still under the lock, so the worker cannot start a tone between the clearing and the
    // silence.
    sound(0);
  }
  changed_.notify_all();
}

void PcSpeakerOutput::run() {
  MonotonicClock clock;
  // Held throughout except during the waits, which release it so that play and silence can get in.
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const std::int64_t now = clock.now_ns();
    // A tone whose time has passed starts at once.
    if (!queue_.empty() && queue_.front().start_ns <= now) {
      const ScheduledTone tone = queue_.front();
      queue_.pop_front();
      sound(tone.frequency_hz);
      sounding_ = true;
      // Counted from the scheduled start, not from now, so waking late does not move the end.
      sounding_until_ns_ = tone.start_ns + tone.length_ns;
      continue;
    }
    if (sounding_ && sounding_until_ns_ <= now &&
        (queue_.empty() || queue_.front().start_ns > sounding_until_ns_)) {
      sound(0);
      sounding_ = false;
      continue;
    }
    if (!queue_.empty()) {
      changed_.wait_until(lock, at(queue_.front().start_ns));
    } else if (sounding_) {
      changed_.wait_until(lock, at(sounding_until_ns_));
    } else {
      // Sleeps until play, silence or the destructor notifies. A wake-up without a cause only goes
      // round the loop again.
      changed_.wait(lock);
    }
  }
}

}  // namespace quilmar::posix
