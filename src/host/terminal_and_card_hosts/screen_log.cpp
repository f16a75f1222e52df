/*
 * Keeps the streams supplied with the latest screen to log should the run be cut short, and writes
 * the final screen once when it ends normally.
 */
#include "host/terminal_and_card_hosts/screen_log.h"

#include "host/terminal_and_card_hosts/screen_text.h"

namespace quilmar {

ScreenLog::ScreenLog(HostStreams& streams, bool utf8)
    : Terminal(false, false, &streams), streams_(streams), utf8_(utf8) {}

ScreenLog::~ScreenLog() {
  if (!finished_) streams_.log_on_the_way_out(nullptr, utf8_);
}

void ScreenLog::present(const ScreenModel& screen) {
  // Known from now on, so that a signal still leaves the log.
  if (!finished_) streams_.log_on_the_way_out(&screen, utf8_);
}

void ScreenLog::finish(const ScreenModel& screen) {
  if (finished_) return;
  finished_ = true;
  // Withdrawn before the write below, so that the way out does not log the screen again.
  streams_.log_on_the_way_out(nullptr, utf8_);
  static char text[screen_text_capacity];
  streams_.write_output(
      std::string_view(text, screen_as_text(screen, utf8_, streams_.line_end(), text)));
}

}  // namespace quilmar
