#include "services/alsa_tone_output.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace quilmar {
namespace {

// A quarter of full scale: heard, not startling.
constexpr std::int16_t amplitude = 8192;
// Silence put before the first tone of a run, so the device never runs dry between tones.
constexpr unsigned lead_in_ms = 40;
constexpr unsigned latency_us = 120000;

// ALSA's own messages would print over the screen.
void quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<AlsaToneOutput> AlsaToneOutput::open() {
  snd_lib_error_set_handler(quiet);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sample_rate_hz,
                         1, latency_us) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaToneOutput>(new AlsaToneOutput(pcm));
}

AlsaToneOutput::AlsaToneOutput(snd_pcm_t* pcm) : pcm_(pcm), wave_(sample_rate_hz, amplitude) {}

AlsaToneOutput::~AlsaToneOutput() {
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
  snd_config_update_free_global();
}

void AlsaToneOutput::play(const ScheduledTone& tone) {
  samples_.clear();
  if (tone.start_ns != run_end_ns_) {
    // A new run of tones: the device has played out (or never started).
    wave_.restart();
    SquareWave::append_silence(sample_rate_hz * lead_in_ms / 1000, samples_);
  }
  wave_.append_tone(tone.pitch_hz, tone.length_thirty_seconds, samples_);
  run_end_ns_ = tone.start_ns + tone.length_ns;
  write(samples_);
}

void AlsaToneOutput::silence() {
  snd_pcm_drop(pcm_);
  snd_pcm_prepare(pcm_);
  run_end_ns_ = -1;
}

void AlsaToneOutput::write(const std::vector<std::int16_t>& samples) {
  const std::int16_t* next = samples.data();
  auto left = static_cast<snd_pcm_uframes_t>(samples.size());
  int recoveries = 0;
  while (left > 0) {
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, next, left);
    if (written >= 0) {
      next += written;
      left -= static_cast<snd_pcm_uframes_t>(written);
      continue;
    }
    // A device that ran dry is made ready again; one that is full or gone gets no more: the
    // program's timing never waits for the sound.
    if (written == -EAGAIN || ++recoveries > 2 ||
        snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
      return;
    }
  }
}

}  // namespace quilmar
