#include "services/dos/dos_error.h"

#include <cstdlib>
#include <utility>

namespace quilmar {
namespace {

FailureHandOver installed_hand_over = nullptr;

}  // namespace

void install_failure_hand_over(FailureHandOver hand_over) {
  installed_hand_over = hand_over;
}

void raise_failure(DosError code, std::string_view subject, std::string_view host_reason) {
  Failure failure{code, std::string(subject), std::string(host_reason)};
#if QUILMAR_RAISE_HANDS_OVER
  if (installed_hand_over != nullptr) installed_hand_over(failure);
  // A failure before the process operations are in place has nowhere to go.
  std::abort();
#else
  throw RunError(std::move(failure));
#endif
}

}  // namespace quilmar
