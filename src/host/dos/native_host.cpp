#include "host/native_host.h"

#include <cstdlib>

#include "host/dos/bios_clock.h"
#include "host/dos/bios_keyboard.h"
#include "host/dos/emergency.h"
#include "host/dos/pc_speaker.h"
#include "host/dos/program_segment.h"
#include "host/dos/standard_streams.h"
#include "host/dos/video_terminal.h"
#include "host/host.h"

namespace quilmar {
namespace {

// The one real host of the process; it lives until the process ends.
dos::StandardStreams& dos_streams() {
  static dos::StandardStreams streams;
  return streams;
}

struct DosHost {
  dos::BiosClock clock;
  dos::BiosKeyboard keyboard;
  dos::PcSpeaker speaker{clock};
  SilentToneOutput silent;
  dos::VideoTerminal terminal;

  explicit DosHost(bool colour) : terminal(&dos_streams(), colour) {}
};

}  // namespace

HostStreams& native_streams() {
  return dos_streams();
}

HostUsageNotes host_usage_notes() {
  return {"130 ended by Ctrl-C or Ctrl-Break.", "See README.TXT.", false};
}

Settings read_environment_settings() {
  const std::vector<std::string> entries = dos::environment_entries();
  std::vector<const char*> pointers;
  for (const std::string& entry : entries) pointers.push_back(entry.c_str());
  pointers.push_back(nullptr);
  // DOS's names ignore case (SET makes them capitals).
  Settings settings = read_settings(pointers.data(), true);
  // A DOS drive is a drive: there is nothing to map.
  settings.drive_roots = {};
  return settings;
}

void install_native_host(const Settings& settings) {
  std::atexit(dos::speaker_off);
  dos::install_break_handlers();
  // The display kind from the adapter the BIOS found, and NO_COLOR.
  static DosHost host(!dos::monochrome_adapter() && !settings.no_colour);
  dos::emergency_set_screen_hand_back([] { host.terminal.finish_last_shown(); });
  ToneOutput* tones = settings.sound_off ? static_cast<ToneOutput*>(&host.silent) : &host.speaker;
  install_host({&host.clock, &host.keyboard, tones, &host.terminal, &settings});
}

}  // namespace quilmar
