#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The tones of the two reports as the tests expect them, written down here once and apart from
// the program's own code, so that a changed siren or chirp in the program fails the tests.
namespace quilmar::testing {

// The PC timer's input clock and the length of a tone's unit, 1/32 tick, in its periods.
inline constexpr std::int64_t pc_timer_hz = 1193180;
inline constexpr std::int64_t tick_32nd_timer_periods = 65536 / 32;

// A report's tones: their pitches in order, all of one length.
struct ReportTones {
  std::vector<int> frequencies_hz;
  double duration_ticks;  // as the program asks the speaker for each
  int length_tick_32nds;  // as the speaker plays each: the duration to the nearest 1/32 tick

  std::size_t count() const { return frequencies_hz.size(); }
  // Where tone `index` begins, from the first one's start: they sound back to back.
  std::int64_t start_tick_32nds(std::size_t index) const;
  std::int64_t whole_length_tick_32nds() const { return start_tick_32nds(count()); }
  // The divisors the DOS program gives the timer, one a tone.
  std::vector<int> timer_divisors() const;
};

// The error report's siren: 31 passes of two tones, half a tick each; pass by pass the first
// rises from 1000 Hz to 4000 Hz and the second falls from 4000 Hz to 1000 Hz, by 100 Hz.
const ReportTones& error_report_siren();

// The path-error report's chirp: 1000 Hz to 4000 Hz in steps of 100 Hz, 0.6 tick each.
const ReportTones& path_error_chirp();

// The timer's divisor for a pitch (the quotient, as the program's tone call takes it), and the
// pitch the speaker then sounds.
int timer_divisor(int frequency_hz);
double divisor_pitch_hz(int frequency_hz);

// Samples at `sample_rate_hz` in `tick_32nds`, rounded to the nearest.
std::int64_t samples_in(std::int64_t tick_32nds, std::int64_t sample_rate_hz);

}  // namespace quilmar::testing
