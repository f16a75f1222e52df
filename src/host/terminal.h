#pragma once

#include <string_view>

#include "services/dos/screen_model.h"

namespace quilmar {

// Where the console's screen model is shown: a terminal that draws it, a redirected stream
// that takes the printed text, or nothing. The console changes the model first and then
// tells the terminal.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // A person can see it and type at it (the default failure report prompts only then).
  virtual bool is_terminal() const = 0;
  // It can and should show colour.
  virtual bool shows_colour() const = 0;
  // Bytes the program printed, line ends as CR LF: the text a stream receives.
  virtual void printed(std::string_view bytes) = 0;
  // Shows what changed since the last present; done before every wait and every tone.
  virtual void present(const ScreenModel& screen) = 0;
  // Presents, then hands the terminal back as it was found (the end of the program).
  virtual void finish(const ScreenModel& screen) = 0;
  // One line for the sysop's error stream, after the hand-back: what failed, in words.
  virtual void report(std::string_view line) = 0;
};

// Shows nothing: the console before a host is wired, and in-process tests.
class NoTerminal : public Terminal {
 public:
  explicit NoTerminal(bool colour = true, bool terminal = false)
      : colour_(colour), terminal_(terminal) {}
  bool is_terminal() const override { return terminal_; }
  bool shows_colour() const override { return colour_; }
  void printed(std::string_view) override {}
  void present(const ScreenModel&) override {}
  void finish(const ScreenModel&) override {}
  void report(std::string_view) override {}

 private:
  bool colour_;
  bool terminal_;
};

}  // namespace quilmar
