#include "services/reset_at_restart.h"

#include <cstddef>
#include <exception>

namespace quilmar {
namespace {

// Made when the program is compiled: the registrations at start-up need no allocation.
constexpr std::size_t most_resets = 16;
using Reset = void (*)();
constinit Reset resets[most_resets] = {};
constinit std::size_t reset_count = 0;

}  // namespace

ResetAtRestart::ResetAtRestart(void (*reset)()) {
  if (reset_count == most_resets) std::terminate();  // a new module needs more room here
  resets[reset_count++] = reset;
}

void reset_all_state() {
  for (std::size_t index = 0; index < reset_count; ++index) resets[index]();
}

}  // namespace quilmar
