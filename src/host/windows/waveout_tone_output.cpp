/*
 * Each tone becomes a block of 16-bit samples that stays in the list while the device reads from
 * it. A block leaves the list once the device has flagged it done, which every new tone checks
 * for, or after a reset has made the device return them all. The destructor gives queued sound a
 * limited time to finish before that reset.
 */
#include "host/windows/waveout_tone_output.h"

#include "host/windows/emergency.h"
#include "host/windows/winmm.h"

namespace quilmar::windows {

std::unique_ptr<WaveOutToneOutput> WaveOutToneOutput::open() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = card_tone_format.sample_rate_hz;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  // Bytes per second: one channel of two-byte samples, so twice the sample rate, in step with the
  // block alignment of 1 * 16 / 8 = 2.
  format.nAvgBytesPerSec = card_tone_format.sample_rate_hz * 2;
  const WinMm* library = winmm();
  HWAVEOUT device = nullptr;
  if (library == nullptr ||
      library->open(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    return nullptr;
  }
  return std::unique_ptr<WaveOutToneOutput>(new WaveOutToneOutput(device));
}

WaveOutToneOutput::WaveOutToneOutput(HWAVEOUT device) : device_(device) {
  emergency_watch_sound(device);
}

WaveOutToneOutput::~WaveOutToneOutput() {
  // What is queued plays out, as a process's last tone does on the PC speaker until the end.
  for (int waited = 0; waited < 200 && !blocks_.empty(); ++waited) {
    reap(false);
    // At most 200 rounds of 10 ms, so a stalled device holds up the end for about two seconds.
    if (!blocks_.empty()) ::Sleep(10);
  }
  emergency_watch_sound(nullptr);
  // The reset returns the blocks still queued; unpreparing a header or closing the device fails
  // while one is playing.
  winmm()->reset(device_);
  reap(true);
  winmm()->close(device_);
}

void WaveOutToneOutput::reap(bool all) {
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (all || (it->header.dwFlags & WHDR_DONE) != 0) {
      winmm()->unprepare_header(device_, &it->header, sizeof it->header);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}

void WaveOutToneOutput::play(const ScheduledTone& tone) {
  reap(false);
  // The block enters the list before its addresses are handed out: the device keeps using header
  // and samples after the write returns, and list nodes do not move when others come or go.
  Block& block = blocks_.emplace_back();
  block.samples = sampler_.samples_for(tone);
  block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
  block.header.dwBufferLength = static_cast<DWORD>(block.samples.size() * sizeof(std::int16_t));
  if (winmm()->prepare_header(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR ||
      winmm()->write(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
    blocks_.pop_back();  // a device that has gone gets no more; the timing stays
  }
}

void WaveOutToneOutput::silence() {
  winmm()->reset(device_);
  reap(true);
  sampler_.forget();
}

std::unique_ptr<ToneOutput> open_sound_card() {
  return WaveOutToneOutput::open();
}

}  // namespace quilmar::windows
