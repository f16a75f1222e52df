#pragma once

#include <string_view>

namespace quilmar::posix {

// Writes all the bytes, going on after interruptions; the errno value of a failure, 0 when all
// was written.
int write_fully(int descriptor, std::string_view bytes);

// "quilmar: " and the line on standard error.
void report_line(std::string_view line);

}  // namespace quilmar::posix
