#include "host/dos/bios_clock.h"

#include <cstdlib>

#include "host/dos/far_memory.h"
#include "host/dos/ports.h"
#include "host/dos/waiting.h"
#include "services/dos/pc_timer.h"

namespace quilmar::dos {
namespace {

constexpr std::uint16_t tick_count_offset = 0x6C;
constexpr std::uint32_t ticks_a_day = 0x1800B0;
constexpr std::uint16_t timer_command_port = 0x43;
constexpr std::uint16_t timer_channel_0_port = 0x40;
constexpr std::uint8_t channel_0_latch = 0x00;
constexpr std::uint8_t channel_0_mode_2 = 0x34;  // low then high byte, mode 2, binary
constexpr std::uint8_t channel_0_mode_3 = 0x36;  // the BIOS's square wave

void program_channel_0(std::uint8_t mode) {
  interrupts_off();
  port_write_8(timer_command_port, mode);
  // Divisor 0 is 65536: the BIOS's 18.2 ticks a second.
  port_write_8(timer_channel_0_port, 0);
  port_write_8(timer_channel_0_port, 0);
  interrupts_on();
}

void restore_channel_0() {
  program_channel_0(channel_0_mode_3);
}

std::uint32_t bios_ticks() {
  return far_read_32(bios_data_segment, tick_count_offset);
}

// The periods of the current tick gone by: the count falls from 65536 to 1.
std::uint32_t periods_into_tick() {
  interrupts_off();
  port_write_8(timer_command_port, channel_0_latch);
  const std::uint8_t low = port_read_8(timer_channel_0_port);
  const std::uint8_t high = port_read_8(timer_channel_0_port);
  interrupts_on();
  const auto count = static_cast<std::uint16_t>(low | (high << 8));
  return static_cast<std::uint16_t>(0 - count);
}

}  // namespace

BiosClock::BiosClock() {
  program_channel_0(channel_0_mode_2);
  std::atexit(restore_channel_0);
  last_ticks_ = bios_ticks();
}

std::int64_t BiosClock::now_ns() {
  std::uint32_t ticks;
  std::uint32_t periods;
  // The count and the ticks of one moment: read again when a tick passed in between.
  do {
    ticks = bios_ticks();
    periods = periods_into_tick();
  } while (bios_ticks() != ticks);
  if (ticks < last_ticks_) midnight_periods_ += std::int64_t{ticks_a_day} * 65536;
  last_ticks_ = ticks;
  std::int64_t now = midnight_periods_ + std::int64_t{ticks} * 65536 + periods;
  // A tick whose interrupt is still on its way reads as the start of the tick before.
  if (now < last_periods_) now = last_periods_;
  last_periods_ = now;
  return timer_periods_to_ns(now);
}

void BiosClock::sleep_until_ns(std::int64_t deadline_ns) {
  for (;;) {
    const std::int64_t now = now_ns();
    while_waiting(now);
    if (now >= deadline_ns) return;
  }
}

}  // namespace quilmar::dos
