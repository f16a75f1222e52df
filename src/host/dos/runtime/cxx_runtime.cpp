// What the C++ library's headers expect of their run-time library in a build without
// exceptions: the __throw_ hooks, std::terminate, static destructors and pure virtual calls.
#include <cstddef>
#include <new>

#include "host/dos/runtime/runtime.h"
#include "services/dos/dos_error.h"

using quilmar::dos::fail_unreportably;

namespace std {

// A text or table that cannot grow any more is out of memory for texts, as on every host.
void __throw_bad_alloc() {
  quilmar::raise_failure(quilmar::DosError::out_of_string_space);
}
void __throw_bad_array_new_length() {
  quilmar::raise_failure(quilmar::DosError::out_of_string_space);
}
void __throw_length_error(const char*) {
  quilmar::raise_failure(quilmar::DosError::out_of_string_space);
}
// The rest would be the program's own mistakes: reported as the hosted builds report an
// exception nobody catches.
void __throw_logic_error(const char*) {
  fail_unreportably("quilmar: internal failure (logic error)");
}
void __throw_out_of_range(const char*) {
  fail_unreportably("quilmar: internal failure (out of range)");
}
void __throw_out_of_range_fmt(const char*, ...) {
  fail_unreportably("quilmar: internal failure (out of range)");
}
void __throw_invalid_argument(const char*) {
  fail_unreportably("quilmar: internal failure (invalid argument)");
}
void __throw_bad_function_call() {
  fail_unreportably("quilmar: internal failure (bad function call)");
}
void __throw_bad_optional_access() {
  fail_unreportably("quilmar: internal failure (bad optional access)");
}
void terminate() noexcept {
  fail_unreportably("quilmar: internal failure (terminate)");
}

}  // namespace std

extern "C" {

// Nothing static needs destroying at a DOS exit: the memory goes with the process, and what
// must be given back registers with atexit.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) {
  return 0;
}

void __cxa_pure_virtual() {
  fail_unreportably("quilmar: internal failure (pure virtual call)");
}

}  // extern "C"
