/*
 * Checks the terminal that keeps quiet during a run and writes the final screen as text at the
 * end, and its one-line failure report. Recording streams stand in for the host's, supply the line
 * end, and show which screen is registered for logging.
 */
#include "host/terminal_and_card_hosts/screen_log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"

namespace quilmar {
namespace {

TEST(ScreenLog, TheFinalScreenAsPlainTextInTheHostsLineEnds) {
  ScreenModel screen;
  screen.set_colours(14, 1);
  screen.clear();
  screen.locate(2, 3);
  // The two blanks after x are dropped from the log, while the empty rows 1 and 3 stay as empty
  // lines.
  screen.print("\xB1 x  ");
  screen.locate(4, 1);
  screen.print("Error 62");
  struct Case {
    bool utf8;
    const char* line_end;
    std::string log;
  };
  const Case cases[] = {
      {true, "\n", "\n  \u2592 x\n\nError 62\n"},
      {false, "\n", "\n  # x\n\nError 62\n"},
      {false, "\r\n", "\r\n  # x\r\n\r\nError 62\r\n"},
  };
  for (const Case& c : cases) {
    testing::RecordingStreams streams(c.line_end);
    {
      ScreenLog log(streams, c.utf8);
      log.present(screen);
      EXPECT_EQ(streams.output, "") << "nothing while the program runs";
      EXPECT_EQ(streams.logged_screen, &screen) << "a signal from now on still leaves the log";
      log.finish(screen);
      EXPECT_EQ(streams.logged_screen, nullptr) << "the way out writes no second log";
      // A second finish must add nothing; the comparison after the block also covers the log's
      // destructor.
      log.finish(screen);
    }
    EXPECT_EQ(streams.output, c.log) << c.utf8 << " " << c.log;
  }
}

TEST(TerminalReport, OneLineOnTheErrorStreamInTheHostsLineEnd) {
  for (const char* line_end : {"\n", "\r\n"}) {
    testing::RecordingStreams streams(line_end);
    ScreenLog log(streams, false);
    log.report("error 76 (Path Not Found): nod1/DORINFO1.DEF");
    EXPECT_EQ(streams.errors,
              std::string("quilmar: error 76 (Path Not Found): nod1/DORINFO1.DEF") + line_end);
    EXPECT_EQ(streams.output, "");
  }
  // A terminal with nowhere to report (the in-process tests' own) says nothing.
  NoTerminal none;
  none.report("anything");
}

}  // namespace
}  // namespace quilmar
