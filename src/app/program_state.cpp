/*
 * Defines the shared state and registers a reset that assigns fresh defaults.
 */
#include "app/program_state.h"

#include "services/reset_at_restart.h"

namespace quilmar {

ProgramState program;

namespace {

const ResetAtRestart reset_program_state([] { program = ProgramState(); });

}  // namespace

}  // namespace quilmar
