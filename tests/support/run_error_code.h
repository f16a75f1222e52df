#pragma once

#include "services/dos/dos_error.h"

namespace quilmar::testing {

// The failure an operation raises, with its subject and host reason; no code when it raises
// nothing.
template <typename Operation>
Failure failure_of(Operation operation) {
  try {
    operation();
  } catch (const RunError& failure) {
    return failure.failure();
  }
  return {};
}

// The code an operation raises, 0 when it raises nothing: one table holds both outcomes.
template <typename Operation>
int code_of(Operation operation) {
  return code_number(failure_of(operation).code);
}

}  // namespace quilmar::testing
