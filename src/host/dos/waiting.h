#pragma once

#include <cstdint>

namespace quilmar::dos {

// What every waiting loop does each time round: ends the run on Ctrl-C or Ctrl-Break, and
// stops a tone whose time is over.
void while_waiting(std::int64_t now_ns);

}  // namespace quilmar::dos
