#include "app/program_state.h"

namespace quilmar {

ProgramState program;

}  // namespace quilmar
