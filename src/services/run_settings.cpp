/*
 * Reads the settings through the installed host's pointer, which must be set first.
 */
#include "services/run_settings.h"

#include "host/host.h"

namespace quilmar {

const Settings& run_settings() {
  return *installed_host().settings;
}

}  // namespace quilmar
