#pragma once

#include "host/settings.h"

namespace quilmar {

// The settings of this run, as the host read them where it was wired: the one way they reach
// the services and the program's steps.
const Settings& run_settings();

}  // namespace quilmar
