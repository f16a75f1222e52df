#pragma once

#include "host/host_streams.h"

namespace quilmar::windows {

// Standard output and standard error of a Windows process, CR LF line ends; the way out is the
// console control handler's.
class StandardStreams : public HostStreams {
 public:
  void write_output(std::string_view bytes) override;
  void write_errors(std::string_view bytes) override;
  void log_on_the_way_out(const ScreenModel* screen, bool utf8) override;
  std::string_view line_end() const override { return "\r\n"; }
};

}  // namespace quilmar::windows
