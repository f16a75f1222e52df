#include "services/dos/dos_error.h"

#include <cstdlib>

namespace quilmar {
namespace {

FailureHandOver installed_hand_over = nullptr;

}  // namespace

void install_failure_hand_over(FailureHandOver hand_over) {
  installed_hand_over = hand_over;
}

void raise_failure(DosError error) {
#if QUILMAR_RAISE_HANDS_OVER
  if (installed_hand_over != nullptr) installed_hand_over(error);
  // A failure before the process operations are in place has nowhere to go.
  std::abort();
#else
  throw RunError(error);
#endif
}

}  // namespace quilmar
