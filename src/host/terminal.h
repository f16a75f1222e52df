#pragma once

#include <string_view>

#include "host/host_streams.h"
#include "services/dos/screen_model.h"

namespace quilmar {

// Where the console's screen model is shown: a terminal that draws it, or a log of it written
// at the end when there is no terminal to draw on. The console changes the model first and then
// tells the terminal.
class Terminal {
 public:
  // `is_terminal`: a person can see it and type at it (the default failure report prompts only
  // then); `colour`: it can and should show colour; `streams`: where its report goes (none:
  // nowhere).
  Terminal(bool is_terminal, bool colour, HostStreams* streams = nullptr)
      : is_terminal_(is_terminal), colour_(colour), streams_(streams) {}
  virtual ~Terminal() = default;
  bool is_terminal() const { return is_terminal_; }
  bool shows_colour() const { return colour_; }
  // Shows what changed since the last present; done before every wait and every tone.
  virtual void present(const ScreenModel& screen) = 0;
  // Presents, then hands the terminal back as it was found (the end of the program).
  virtual void finish(const ScreenModel& screen) = 0;
  // One line for the sysop's error stream, after the hand-back: "quilmar: " and what failed, in
  // words, with the host's line end.
  virtual void report(std::string_view line);

 private:
  bool is_terminal_;
  bool colour_;
  HostStreams* streams_;
};

// Shows nothing: the console before a host is wired, and in-process tests.
class NoTerminal : public Terminal {
 public:
  explicit NoTerminal(bool colour = true, bool terminal = false) : Terminal(terminal, colour) {}
  void present(const ScreenModel&) override {}
  void finish(const ScreenModel&) override {}
};

}  // namespace quilmar
