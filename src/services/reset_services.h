#pragma once

namespace quilmar {

// Every service as at process start: no open file, a fresh screen, no tone scheduled.
void reset_services();

}  // namespace quilmar
