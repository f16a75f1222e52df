#include "app/program_state.h"

namespace quilmar {

constinit ProgramState program;

}  // namespace quilmar
