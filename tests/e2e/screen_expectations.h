#pragma once

#include <functional>
#include <string>

#include "e2e/tmux_session.h"
#include "support/title_screen_layout.h"

// The title screen and the reports over it, as a terminal capture or a log must show them.
namespace quilmar::testing {

// What a report or message puts over the title screen.
using Overlay = std::function<void(int row, int column, ExpectedCell& cell)>;

std::string glyph(unsigned char byte, bool utf8 = true);
ExpectedCell expected_cell(int row, int column, bool colour, const Overlay& overlay);

// Compares the pane's top-left 80x25 (what fits of it) with the title screen and the overlay,
// and checks that everything else on the pane is blank in the terminal's own colours. Once the
// program has `ended`, so are the rows below the lowest one holding a character.
void expect_screen(TmuxSession& session, bool colour, const Overlay& overlay, int rows = 25,
                   int columns = 80, bool ended = true);
// Whether the pane is as expect_screen expects it, without reporting: for waiting until it is.
bool screen_shows(TmuxSession& session, bool colour, const Overlay& overlay, int rows = 25,
                  int columns = 80, bool ended = true);

// The screen as the log of a run that was not drawn: rows without trailing blanks, the blank
// rows below the last one left out, each ended by `line_end`.
std::string expected_log(const Overlay& overlay, bool utf8, const std::string& line_end = "\n");

// Puts `text` over the screen at (row, column) in the colours the reports use.
Overlay text_at(int text_row, int text_column, std::string text, bool colour = true);
Overlay completion_message(bool colour = true);
Overlay trap_report(int code, const std::string& message, bool colour = true);
Overlay path_error_report(bool colour = true);

}  // namespace quilmar::testing
