#pragma once

#include <string_view>

namespace quilmar::posix {

// Writes all the bytes, going on after interruptions; the errno value of a failure, 0 when all
// was written.
int write_fully(int descriptor, std::string_view bytes);

}  // namespace quilmar::posix
