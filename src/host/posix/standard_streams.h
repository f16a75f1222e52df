#pragma once

#include "host/host_streams.h"

namespace quilmar::posix {

// Standard output and standard error of a Linux process, LF line ends; the way out is the
// emergency module's.
class StandardStreams : public HostStreams {
 public:
  void write_output(std::string_view bytes) override;
  void write_errors(std::string_view bytes) override;
  void log_on_the_way_out(const ScreenModel* screen, bool utf8) override;
  std::string_view line_end() const override { return "\n"; }
};

}  // namespace quilmar::posix
