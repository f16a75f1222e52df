#include "host/dos/pc_speaker.h"

#include <cstdlib>
#include <optional>

#include "host/dos/emergency.h"
#include "host/dos/ports.h"
#include "services/dos/pc_timer.h"

namespace quilmar::dos {
namespace {

constexpr std::uint16_t timer_command_port = 0x43;
constexpr std::uint16_t timer_channel_2_port = 0x42;
constexpr std::uint8_t channel_2_square_wave = 0xB6;  // low then high byte, mode 3, binary
constexpr std::uint16_t speaker_gate_port = 0x61;
constexpr std::uint8_t speaker_bits = 0x03;  // channel 2's gate and the speaker's data line

std::optional<std::int64_t> sounding_until_ns;

void speaker_on(std::uint16_t divisor) {
  port_write_8(timer_command_port, channel_2_square_wave);
  port_write_8(timer_channel_2_port, static_cast<std::uint8_t>(divisor & 0xFF));
  port_write_8(timer_channel_2_port, static_cast<std::uint8_t>(divisor >> 8));
  port_write_8(speaker_gate_port, port_read_8(speaker_gate_port) | speaker_bits);
}

}  // namespace

void speaker_off() {
  port_write_8(speaker_gate_port, port_read_8(speaker_gate_port) & ~speaker_bits);
  sounding_until_ns.reset();
}

void stop_finished_tone(std::int64_t now_ns) {
  if (sounding_until_ns && now_ns >= *sounding_until_ns) speaker_off();
}

PcSpeaker::PcSpeaker(Clock& clock) : clock_(clock) {}

void PcSpeaker::play(const ScheduledTone& tone) {
  act_on_break();
  // The sounding tone goes on until this one takes over: no gap between them.
  sounding_until_ns.reset();
  clock_.sleep_until_ns(tone.start_ns);
  if (tone.frequency_hz == 0) {
    speaker_off();  // a pause
  } else {
    speaker_on(static_cast<std::uint16_t>(timer_hz / tone.frequency_hz));
  }
  sounding_until_ns = tone.start_ns + tone.length_ns;
}

void PcSpeaker::silence() {
  speaker_off();
}

}  // namespace quilmar::dos
