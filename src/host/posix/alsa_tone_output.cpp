#include "host/posix/alsa_tone_output.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>

namespace quilmar::posix {
namespace {

// libasound is loaded when the first tone needs it, so that a run without tones (every
// successful conversion) does not pay for loading it.
struct Alsa {
  decltype(&snd_lib_error_set_handler) lib_error_set_handler;
  decltype(&snd_pcm_open) pcm_open;
  decltype(&snd_pcm_set_params) pcm_set_params;
  decltype(&snd_pcm_sw_params_sizeof) sw_params_sizeof;
  decltype(&snd_pcm_sw_params_current) sw_params_current;
  decltype(&snd_pcm_sw_params_set_start_threshold) sw_params_set_start_threshold;
  decltype(&snd_pcm_sw_params) sw_params;
  decltype(&snd_pcm_close) pcm_close;
  decltype(&snd_pcm_drop) pcm_drop;
  decltype(&snd_pcm_prepare) pcm_prepare;
  decltype(&snd_pcm_writei) pcm_writei;
  decltype(&snd_pcm_recover) pcm_recover;
  decltype(&snd_config_update_free_global) config_update_free_global;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const Alsa* alsa() {
  static const Alsa* loaded = []() -> const Alsa* {
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Alsa functions;
    const bool complete =
        find(library, "snd_lib_error_set_handler", functions.lib_error_set_handler) &&
        find(library, "snd_pcm_open", functions.pcm_open) &&
        find(library, "snd_pcm_set_params", functions.pcm_set_params) &&
        find(library, "snd_pcm_sw_params_sizeof", functions.sw_params_sizeof) &&
        find(library, "snd_pcm_sw_params_current", functions.sw_params_current) &&
        find(library, "snd_pcm_sw_params_set_start_threshold",
             functions.sw_params_set_start_threshold) &&
        find(library, "snd_pcm_sw_params", functions.sw_params) &&
        find(library, "snd_pcm_close", functions.pcm_close) &&
        find(library, "snd_pcm_drop", functions.pcm_drop) &&
        find(library, "snd_pcm_prepare", functions.pcm_prepare) &&
        find(library, "snd_pcm_writei", functions.pcm_writei) &&
        find(library, "snd_pcm_recover", functions.pcm_recover) &&
        find(library, "snd_config_update_free_global", functions.config_update_free_global);
    return complete ? &functions : nullptr;
  }();
  return loaded;
}

constexpr unsigned latency_us = 120000;

// ALSA's own messages would print over the screen.
void quiet(const char*, int, const char*, int, const char*, ...) {}

// snd_pcm_set_params starts the device only once its buffer is full. The program queues no
// more than the lead-in and a tone, so the sound would start late and, once started, find the
// buffer full and lose the end of every tone. The lead-in is the only cushion it needs.
bool start_at_first_frame(const Alsa& library, snd_pcm_t* pcm) {
  std::vector<unsigned char> storage(library.sw_params_sizeof());
  auto* params = reinterpret_cast<snd_pcm_sw_params_t*>(storage.data());
  return library.sw_params_current(pcm, params) >= 0 &&
         library.sw_params_set_start_threshold(pcm, params, 1) >= 0 &&
         library.sw_params(pcm, params) >= 0;
}

}  // namespace

std::unique_ptr<AlsaToneOutput> AlsaToneOutput::open() {
  const Alsa* library = alsa();
  if (library == nullptr) return nullptr;
  library->lib_error_set_handler(quiet);
  snd_pcm_t* pcm = nullptr;
  if (library->pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  if (library->pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                              card_tone_format.sample_rate_hz, 1, latency_us) < 0) {
    library->pcm_close(pcm);
    return nullptr;
  }
  if (!start_at_first_frame(*library, pcm)) {
    library->pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaToneOutput>(new AlsaToneOutput(pcm));
}

AlsaToneOutput::AlsaToneOutput(snd_pcm_t* pcm) : pcm_(pcm) {}

AlsaToneOutput::~AlsaToneOutput() {
  alsa()->pcm_drop(pcm_);
  alsa()->pcm_close(pcm_);
  alsa()->config_update_free_global();
}

void AlsaToneOutput::play(const ScheduledTone& tone) {
  write(sampler_.samples_for(tone));
}

void AlsaToneOutput::silence() {
  alsa()->pcm_drop(pcm_);
  alsa()->pcm_prepare(pcm_);
  sampler_.forget();
}

void AlsaToneOutput::write(const std::vector<std::int16_t>& samples) {
  const std::int16_t* next = samples.data();
  auto left = static_cast<snd_pcm_uframes_t>(samples.size());
  int recoveries = 0;
  while (left > 0) {
    const snd_pcm_sframes_t written = alsa()->pcm_writei(pcm_, next, left);
    if (written >= 0) {
      next += written;
      left -= static_cast<snd_pcm_uframes_t>(written);
      continue;
    }
    // A device that ran dry is made ready again; one that is full or gone gets no more: the
    // program's timing never waits for the sound.
    if (written == -EAGAIN || ++recoveries > 2 ||
        alsa()->pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
      return;
    }
  }
}

}  // namespace quilmar::posix
