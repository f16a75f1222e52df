#pragma once

#include "host/clock.h"
#include "host/keyboard.h"
#include "host/settings.h"
#include "host/terminal.h"
#include "host/tone_output.h"

// The seam between the services and the host. The files are free functions (host_files.h),
// the same on every run; what in-process tests replace is installed here, all at once.
namespace quilmar {

struct Host {
  Clock* clock = nullptr;
  Keyboard* keyboard = nullptr;
  ToneOutput* tones = nullptr;
  Terminal* terminal = nullptr;
  const Settings* settings = nullptr;
};

// Installs a host; every member must be set.
void install_host(const Host& host);
// The installed host. Before any install, one without a terminal, keyboard or sound whose
// clock never moves: nothing the services do reaches the real machine by accident.
const Host& installed_host();

}  // namespace quilmar
