// Any text through text_to_number and round_to_int16.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/dos/dos_error.h"
#include "services/dos/number_format.h"
#include "services/dos/text_to_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const double value = text_to_number(text);
    if (!std::isfinite(value)) std::abort();  // overflow must raise 6, not give infinity
    round_to_int16(value);
  } catch (const RunError& failure) {
    if (failure.code() != 6 && failure.code() != 13) std::abort();
  }
  return 0;
}
