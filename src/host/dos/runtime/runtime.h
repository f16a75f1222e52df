#pragma once

#include <string_view>

// What the freestanding program has in place of the C and C++ run-time libraries.
namespace quilmar::dos {

// Writes `line` to the console through DOS and ends the process with status 255: a failure
// that nothing can report any more (the library's own errors, a heap exhausted twice).
[[noreturn]] void fail_unreportably(std::string_view line);

// Writes bytes to a DOS handle (1 standard output, 2 standard error); false when DOS refused
// them or took fewer (a full disk).
bool write_handle(int handle, std::string_view bytes);

}  // namespace quilmar::dos
