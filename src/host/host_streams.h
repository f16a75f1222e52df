#pragma once

#include <string_view>

#include "services/dos/screen_model.h"

namespace quilmar {

// The host's standard output and standard error as its terminals write them, and what its way
// out (a signal, a console control event) must know to write the screen log by itself.
class HostStreams {
 public:
  virtual ~HostStreams() = default;
  virtual void write_output(std::string_view bytes) = 0;
  virtual void write_errors(std::string_view bytes) = 0;
  // The screen whose log the way out writes to standard output; nullptr: none.
  virtual void log_on_the_way_out(const ScreenModel* screen, bool utf8) = 0;
  // The host's line end: LF, or CR LF on Windows.
  virtual std::string_view line_end() const = 0;
};

}  // namespace quilmar
