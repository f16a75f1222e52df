#pragma once

#include "host/host_streams.h"

namespace quilmar::dos {

// DOS's handles 1 and 2. The error line goes to handle 2 only when that is not the console:
// on the console the screen already shows what failed, and the line would land on it.
class StandardStreams : public HostStreams {
 public:
  void write_output(std::string_view bytes) override;
  void write_errors(std::string_view bytes) override;
  void log_on_the_way_out(const ScreenModel*, bool) override {}
  std::string_view line_end() const override { return "\r\n"; }
};

// Whether a DOS handle is the console (IOCTL, int 21h function 4400h).
bool handle_is_console(int handle);

}  // namespace quilmar::dos
