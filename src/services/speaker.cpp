#include "services/speaker.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "host/host.h"
#include "services/console.h"
#include "services/dos/dos_error.h"
#include "services/dos/pc_timer.h"
#include "services/dos/tone_schedule.h"
#include "services/reset_at_restart.h"

namespace quilmar {
namespace {

// Back-to-back tones are placed in whole 1/32 ticks from the start of their run, so their
// boundaries never drift: the run began at run_start_ns and is queued_tick_32nds long.
std::int64_t run_start_ns = 0;
std::int64_t queued_tick_32nds = 0;
bool sounding = false;
// When the run's last tone was handed to the output: a continue after it means the program
// was stopped since. And when its call was due to return on the run's schedule, 1/32 tick
// before the tone ahead of it ends (at once for a run's first tone), which is where what
// follows the tones begins.
std::int64_t placed_ns = 0;
std::int64_t return_due_ns = 0;
const ResetAtRestart reset_speaker(speaker_reset);

std::int64_t queued_until_ns() {
  return run_start_ns + tick_32nds_to_ns(queued_tick_32nds);
}

// The continue that ended a stop since the run's last tone was placed, if there was one.
std::optional<std::int64_t> continued_since_placed_ns(Clock& clock) {
  const std::optional<std::int64_t> continued_ns = clock.last_continued_ns();
  if (!sounding || !continued_ns || *continued_ns <= placed_ns) return std::nullopt;
  return continued_ns;
}

}  // namespace

void speaker_tone(int frequency_hz, double duration_ticks) {
  if (duration_ticks < 0 || std::nearbyint(duration_ticks) >= 65536) {
    raise_failure(DosError::illegal_function_call);
  }
  if (frequency_hz != 0 && (frequency_hz < 37 || frequency_hz > 32767)) {
    raise_failure(DosError::illegal_function_call);
  }
  if (duration_ticks == 0) {
    speaker_silence();
    return;
  }
  const int length_tick_32nds = tone_length_tick_32nds(duration_ticks);
  if (length_tick_32nds == 0) return;

  // Whatever is on the screen by now belongs with the sound.
  console_present();
  Clock& clock = *installed_host().clock;
  if (sounding) {
    clock.sleep_until_ns(run_start_ns + tick_32nds_to_ns(queued_tick_32nds - 1));
  } else {
    // Before the run's start is read from the clock: the device's opening is not its first
    // tone's time.
    installed_host().tones->prepare();
  }
  // After a stop the run keeps its schedule: a tone that fell due while the program was
  // stopped is past and is not played, and the ones after it keep their places. A tone that
  // is merely late (a busy machine) is still played, from now.
  if (const std::optional<std::int64_t> continued_ns = continued_since_placed_ns(clock);
      continued_ns && queued_until_ns() < *continued_ns) {
    return_due_ns = run_start_ns + tick_32nds_to_ns(queued_tick_32nds - 1);
    queued_tick_32nds += length_tick_32nds;
    return;
  }
  const std::int64_t now = clock.now_ns();
  if (!sounding || queued_until_ns() <= now) {
    run_start_ns = now;
    queued_tick_32nds = 0;
    return_due_ns = now;
  } else {
    return_due_ns = run_start_ns + tick_32nds_to_ns(queued_tick_32nds - 1);
  }
  ScheduledTone tone;
  tone.start_ns = queued_until_ns();
  queued_tick_32nds += length_tick_32nds;
  tone.length_tick_32nds = length_tick_32nds;
  tone.length_ns = queued_until_ns() - tone.start_ns;
  tone.frequency_hz = frequency_hz;
  tone.pitch_hz = timer_pitch_hz(frequency_hz);
  installed_host().tones->play(tone);
  sounding = true;
  placed_ns = now;
}

std::optional<std::int64_t> speaker_return_due_after_stop_ns() {
  if (!continued_since_placed_ns(*installed_host().clock)) return std::nullopt;
  return return_due_ns;
}

void speaker_silence() {
  installed_host().tones->silence();
  sounding = false;
}

void speaker_reset() {
  sounding = false;
}

}  // namespace quilmar
