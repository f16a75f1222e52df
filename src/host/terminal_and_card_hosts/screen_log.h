#pragma once

#include "host/host_streams.h"
#include "host/terminal.h"

namespace quilmar {

// Standard output that is not a terminal that can be drawn on: nothing while the program runs;
// at the end (a signal included) the screen as plain text in the host's line ends, a log of what
// the sysop would have seen.
class ScreenLog : public Terminal {
 public:
  ScreenLog(HostStreams& streams, bool utf8);
  ~ScreenLog() override;

  void present(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;

 private:
  HostStreams& streams_;
  bool utf8_;
  bool finished_ = false;
};

}  // namespace quilmar
