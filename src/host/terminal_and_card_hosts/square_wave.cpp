/*
 * Turns scheduled tones into samples. ToneSampler decides whether a tone joins the current run or
 * starts a new one behind a lead-in, and SquareWave carries phase and elapsed length through the
 * run.
 */
#include "host/terminal_and_card_hosts/square_wave.h"

#include "services/dos/pc_timer.h"

namespace quilmar {

void SquareWave::restart() {
  run_tick_32nds_ = 0;
  phase_ = 0;
}

std::int64_t SquareWave::samples_in(std::int64_t tick_32nds) const {
  // tick_32nds x 2048 timer periods at timer_hz, rounded to the nearest sample.
  const std::int64_t scaled = tick_32nds * 2048 * sample_rate_hz_;
  return (scaled + timer_hz / 2) / timer_hz;
}

void SquareWave::append_tone(double pitch_hz, int length_tick_32nds,
                             std::vector<std::int16_t>& out) {
  const std::int64_t first = samples_in(run_tick_32nds_);
  run_tick_32nds_ += length_tick_32nds;
  // The difference of two rounded totals, so the counts of a run add up to its rounded whole
  // length.
  const std::int64_t count = samples_in(run_tick_32nds_) - first;
  if (pitch_hz <= 0) {
    append_silence(count, out);
    return;
  }
  // At 48000 Hz a 12000 Hz pitch steps 0.25: two samples high, then two low.
  const double step = pitch_hz / sample_rate_hz_;
  for (std::int64_t index = 0; index < count; ++index) {
    out.push_back(phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_));
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
  }
}

void SquareWave::append_silence(std::int64_t count, std::vector<std::int16_t>& out) {
  out.insert(out.end(), static_cast<std::size_t>(count), 0);
}

const std::vector<std::int16_t>& ToneSampler::samples_for(const ScheduledTone& tone) {
  samples_.clear();
  const std::int64_t lead_in_ns = std::int64_t{lead_in_ms_} * 1000000;
  // With a 40 ms lead-in, a tone 30 ms after the last end joins the run; one 50 ms after starts
  // another.
  if (run_end_ns_ < 0 || tone.start_ns - run_end_ns_ > lead_in_ns) {
    wave_.restart();
    SquareWave::append_silence(sample_rate_hz_ * lead_in_ms_ / 1000, samples_);
  }
  wave_.append_tone(tone.pitch_hz, tone.length_tick_32nds, samples_);
  run_end_ns_ = tone.start_ns + tone.length_ns;
  // The buffer is reused: the next call overwrites these samples.
  return samples_;
}

}  // namespace quilmar
