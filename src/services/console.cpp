/*
 * Holds the one screen model that drawing calls change, and passes it to the host's terminal only
 * on presenting or handing back. Colours and positions are checked before the model is touched, so
 * a value out of range raises a failure and leaves the screen as it was.
 */
#include "services/console.h"

#include <string_view>

#include "host/host.h"
#include "services/dos/dos_error.h"
#include "services/dos/number_format.h"
#include "services/reset_at_restart.h"

namespace quilmar {
namespace {

// Made when the program is compiled: a start costs no 2,000 stores.
constinit ScreenModel screen;
const ResetAtRestart reset_screen(console_reset);

constexpr int monochrome_crtc_port = 0x3B4;
constexpr int colour_crtc_port = 0x3D4;

void check_colour_range(int value, int highest) {
  if (value < 0 || value > highest) raise_failure(DosError::illegal_function_call);
}

// A host with a terminal must be installed before this is called; drawing needs none, since it
// changes only the model.
Terminal& terminal() {
  return *installed_host().terminal;
}

}  // namespace

void screen_clear() {
  screen.clear();
}

void screen_colour(int foreground) {
  check_colour_range(foreground, 31);
  screen.set_colours(foreground, screen.background());
}

// Both values are checked before either is set, so a bad background does not leave a new
// foreground behind.
void screen_colour(int foreground, int background) {
  check_colour_range(foreground, 31);
  check_colour_range(background, 15);
  screen.set_colours(foreground, background);
}

// Positions count from 1, so row 0 or column 0 fails just as one past the last does.
void screen_locate(int row, int column) {
  if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) {
    raise_failure(DosError::illegal_function_call);
  }
  screen.locate(row, column);
}

void screen_print(std::string_view text) {
  screen.print(text);
}

void screen_print_line(std::string_view text) {
  screen_print(text);
  screen.line_end();
}

void screen_print_number_line(std::int16_t n) {
  screen_print_line(format_number(n));
}

// The host's terminal is always in its text mode, so there is never a mode to set.
void screen_text_mode() {}

// No hardware is asked: the port follows from the terminal's answer about colour, and
// detect_display_kind derives the display kind from it.
int video_crtc_port() {
  return terminal().shows_colour() ? colour_crtc_port : monochrome_crtc_port;
}

bool console_is_terminal() {
  return terminal().is_terminal();
}

void console_present() {
  terminal().present(screen);
}

void console_hand_back() {
  terminal().finish(screen);
}

void console_report(std::string_view line) {
  terminal().report(line);
}

const ScreenModel& console_screen() {
  return screen;
}

// The model is replaced in place, so a reference from console_screen stays valid and sees the
// fresh screen.
void console_reset() {
  screen = ScreenModel();
}

}  // namespace quilmar
