#include "e2e/screen_expectations.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/terminal_and_card_hosts/cp437.h"

namespace quilmar::testing {

std::string glyph(unsigned char byte, bool utf8) {
  std::string text;
  append_cp437_glyph(text, byte, utf8);
  return text;
}

ExpectedCell expected_cell(int row, int column, bool colour, const Overlay& overlay) {
  ExpectedCell expected = expected_title_cell(row, column, colour);
  if (overlay) overlay(row, column, expected);
  return expected;
}

namespace {

// The cells of the pane that differ from what expect_screen expects; the first few are
// reported as failures when `report` says so.
int screen_differences(TmuxSession& session, bool colour, const Overlay& overlay, int rows,
                       int columns, bool ended, bool report) {
  const TerminalScreen screen = session.screen();
  // The prompt's row and all below it are handed back to the terminal's own colours.
  int model_rows = 25;
  if (ended) {
    while (model_rows > 0) {
      bool blank = true;
      for (int column = 1; column <= 80; ++column) {
        blank = blank && expected_cell(model_rows, column, colour, overlay).character == ' ';
      }
      if (!blank) break;
      --model_rows;
    }
  }
  int differences = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const TerminalCell& cell =
          screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      ExpectedCell expected{' ', 0};
      int foreground = -1;
      int background = -1;
      if (row <= model_rows && column <= 80) {
        expected = expected_cell(row, column, colour, overlay);
        // A monochrome display sends no colours: the terminal's own show.
        if (colour) {
          foreground = expected.attribute & 0x0F;
          background = (expected.attribute >> 4) & 0x07;
        }
      }
      const bool same = cell.glyph == glyph(expected.character) &&
                        (expected.character == ' ' || cell.foreground == foreground) &&
                        cell.background == background;
      if (!same && ++differences <= 5 && report) {
        ADD_FAILURE() << "at " << row << "," << column << ": '" << cell.glyph << "' "
                      << cell.foreground << "/" << cell.background << ", expected '"
                      << glyph(expected.character) << "' " << foreground << "/" << background;
      }
    }
  }
  return differences;
}

}  // namespace

// Compares the pane's top-left 80x25 (what fits of it) with the title screen and the overlay,
// and checks that everything else on the pane is blank in the terminal's own colours.
void expect_screen(TmuxSession& session, bool colour, const Overlay& overlay, int rows, int columns,
                   bool ended) {
  EXPECT_EQ(screen_differences(session, colour, overlay, rows, columns, ended, true), 0);
}

bool screen_shows(TmuxSession& session, bool colour, const Overlay& overlay, int rows, int columns,
                  bool ended) {
  return screen_differences(session, colour, overlay, rows, columns, ended, false) == 0;
}

// The screen as the log of a run that was not drawn: rows without trailing blanks, the blank
// rows below the last one left out, LF line ends.
std::string expected_log(const Overlay& overlay, bool utf8, const std::string& line_end) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) {
    std::string characters;
    for (int column = 1; column <= 80; ++column) {
      characters.push_back(static_cast<char>(expected_cell(row, column, false, overlay).character));
    }
    characters.erase(characters.find_last_not_of(' ') + 1);
    std::string text;
    for (char byte : characters) text += glyph(static_cast<unsigned char>(byte), utf8);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string log;
  for (const std::string& row : rows) log += row + line_end;
  return log;
}

// Puts `text` over the screen at (row, column) in the colours the reports use.
Overlay text_at(int text_row, int text_column, std::string text, bool colour) {
  return [=](int row, int column, ExpectedCell& cell) {
    if (row == text_row && column >= text_column &&
        column < text_column + static_cast<int>(text.size())) {
      cell = {static_cast<unsigned char>(text[static_cast<std::size_t>(column - text_column)]),
              static_cast<unsigned char>(colour ? 0x1E : 0x07)};
    }
  };
}

Overlay completion_message(bool colour) {
  return text_at(19, 20, "     Door.Sys Successfully Created     ", colour);
}

Overlay trap_report(int code, const std::string& message, bool colour) {
  return [=](int row, int column, ExpectedCell& cell) {
    text_at(18, 18, message, colour)(row, column, cell);
    text_at(19, 18, "Communicate to author or SysOp about error  " + std::to_string(code) + " ",
            colour)(row, column, cell);
  };
}

Overlay path_error_report(bool colour) {
  return [=](int row, int column, ExpectedCell& cell) {
    text_at(18, 18, "Error in Dorinfo1.def pathname", colour)(row, column, cell);
    text_at(19, 18, "Check command line paths               ", colour)(row, column, cell);
  };
}

}  // namespace quilmar::testing
