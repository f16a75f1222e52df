/*
 * Holds the expected tones of both reports and the timer arithmetic to check them with, all in
 * integers except the sounded pitch.
 */
#include "support/report_tones.h"

namespace quilmar::testing {
namespace {

ReportTones make_siren() {
  ReportTones siren{{}, 0.5, 16};
  for (int hundreds_hz = 10; hundreds_hz <= 40; ++hundreds_hz) {
    siren.frequencies_hz.push_back(hundreds_hz * 100);
    // Mirrors the rising tone: 1000 pairs with 4000, 2500 with itself.
    siren.frequencies_hz.push_back((50 - hundreds_hz) * 100);
  }
  return siren;
}

ReportTones make_chirp() {
  // 0.6 tick is 19.2 units of 1/32, hence 19.
  ReportTones chirp{{}, 0.6, 19};
  for (int hundreds_hz = 10; hundreds_hz <= 40; ++hundreds_hz) {
    chirp.frequencies_hz.push_back(hundreds_hz * 100);
  }
  return chirp;
}

}  // namespace

std::int64_t ReportTones::start_tick_32nds(std::size_t index) const {
  return static_cast<std::int64_t>(index) * length_tick_32nds;
}

std::vector<int> ReportTones::timer_divisors() const {
  std::vector<int> divisors;
  for (int frequency : frequencies_hz) divisors.push_back(timer_divisor(frequency));
  return divisors;
}

const ReportTones& error_report_siren() {
  static const ReportTones siren = make_siren();
  return siren;
}

const ReportTones& path_error_chirp() {
  static const ReportTones chirp = make_chirp();
  return chirp;
}

int timer_divisor(int frequency_hz) {
  // The division truncates: 1000 Hz gives 1193, not 1193.18.
  return static_cast<int>(pc_timer_hz / frequency_hz);
}

double divisor_pitch_hz(int frequency_hz) {
  return static_cast<double>(pc_timer_hz) / timer_divisor(frequency_hz);
}

std::int64_t samples_in(std::int64_t tick_32nds, std::int64_t sample_rate_hz) {
  // Adding half the divisor first rounds to nearest: 32 units at 48000 Hz are 2636.42 samples, so
  // 2636.
  return (tick_32nds * tick_32nd_timer_periods * sample_rate_hz + pc_timer_hz / 2) / pc_timer_hz;
}

}  // namespace quilmar::testing
