/*
 * Returns the services' shared state to its starting point, one service at a time.
 */
#include "services/reset_services.h"

#include "services/console.h"
#include "services/failure_subject.h"
#include "services/files.h"
#include "services/host_path.h"
#include "services/speaker.h"

namespace quilmar {

void reset_services() {
  file_abandon_all();
  console_reset();
  // Clears only the sounding flag; the device is not silenced.
  speaker_reset();
  forget_typed_directories();
  forget_failure_subject();
}

}  // namespace quilmar
