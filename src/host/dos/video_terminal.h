#pragma once

#include <cstdint>

#include "host/terminal.h"

namespace quilmar::dos {

// The screen model drawn straight into the text screen's video memory (B000h on a monochrome
// adapter, B800h else), the cursor through the BIOS. At the end the cursor goes to the row
// below the lowest one holding a character, and from there down the screen is blank in DOS's
// own colours, so that the DOS prompt never lands on the frame.
class VideoTerminal : public Terminal {
 public:
  VideoTerminal(HostStreams* streams, bool colour);
  void present(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;
  // finish on the screen presented last (a break's way out); nothing when none was.
  void finish_last_shown();

 private:
  std::uint16_t segment_;
  std::uint16_t page_offset_;
  std::uint8_t page_;
  const ScreenModel* last_shown_ = nullptr;
  bool finished_ = false;
};

// Whether the BIOS says the display adapter is a monochrome one (CRT controller at 3B4h).
bool monochrome_adapter();

}  // namespace quilmar::dos
