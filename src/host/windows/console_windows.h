#pragma once

#include <windows.h>

#include <array>

#include "host/clock.h"
#include "host/keyboard.h"
#include "host/terminal.h"

namespace quilmar::windows {

// The screen model on a Windows console: WriteConsoleOutputW at the window's top left, DOS
// attribute bits 0-6 as console attributes bit for bit (bit 7, blink, has none and is drawn
// steady), the cursor with SetConsoleCursorPosition. Only the rows that changed are written.
class ConsoleTerminal : public Terminal {
 public:
  ConsoleTerminal(HANDLE console, bool colour);
  ~ConsoleTerminal() override;

  void present(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;
  void report(std::string_view line) override;

 private:
  WORD attribute_of(unsigned char attribute) const;
  void blank_outside_the_model();

  HANDLE console_;
  WORD found_attributes_ = 0x07;
  SHORT left_ = 0;
  SHORT top_ = 0;
  int rows_ = 25;
  int columns_ = 80;
  bool started_ = false;
  std::array<Cell, screen_rows * screen_columns> front_{};
  std::array<bool, screen_rows * screen_columns> front_known_{};
};

// Standard output that is no console (redirected, or none at all, as for a service): the final
// screen as plain text with CR LF line ends, at the end.
class ConsoleLog : public Terminal {
 public:
  explicit ConsoleLog(HANDLE output);
  ~ConsoleLog() override;
  void present(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;
  void report(std::string_view line) override;

 private:
  HANDLE output_;
  bool finished_ = false;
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

// QueryPerformanceCounter; the sleeps go to absolute deadlines.
class PerformanceClock : public Clock {
 public:
  PerformanceClock();
  std::int64_t now_ns() override;
  void sleep_until_ns(std::int64_t deadline_ns) override;

 private:
  std::int64_t frequency_ = 1;
};

// "quilmar: " and the line, with CR LF, on standard error.
void report_line(std::string_view line);

}  // namespace quilmar::windows
