#pragma once

#include <windows.h>

#include "host/keyboard.h"
#include "host/terminal.h"
#include "host/terminal_and_card_hosts/front_buffer.h"

namespace quilmar::windows {

// The screen model on a Windows console: WriteConsoleOutputW at the window's top left, DOS
// attribute bits 0-6 as console attributes bit for bit (bit 7, blink, has none and is drawn
// steady), the cursor with SetConsoleCursorPosition. Only the rows that changed are written.
class ConsoleTerminal : public Terminal {
 public:
  // The report goes to `streams`.
  ConsoleTerminal(HostStreams* streams, HANDLE console, bool colour);
  ~ConsoleTerminal() override;

  void present(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;

 private:
  WORD attribute_of(unsigned char attribute) const;
  void blank_outside_the_model();
  // What present does, inside its step.
  void draw(const ScreenModel& screen);

  HANDLE console_;
  WORD found_attributes_ = 0x07;
  SHORT left_ = 0;
  SHORT top_ = 0;
  int rows_ = 25;
  int columns_ = 80;
  bool started_ = false;
  FrontBuffer front_;
};

// The console input buffer. A wait counts the events already queued, then ends on any new
// key-down event, shift and control keys included; the events stay queued.
class ConsoleKeyboard : public Keyboard {
 public:
  explicit ConsoleKeyboard(HANDLE input);
  bool is_terminal() override { return console_; }
  void wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) override;
  void discard_typed_keys() override;

 private:
  HANDLE input_;
  bool console_ = false;
};

}  // namespace quilmar::windows
