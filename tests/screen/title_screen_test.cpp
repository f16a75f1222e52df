/*
 * The title screen is checked cell by cell against a separately computed layout, in colour and in
 * monochrome. Detection sets program.display_kind from the video port, and show_title_screen draws
 * according to that field, so the drawing tests set it by hand. The last test runs the program and
 * checks that its report changes the caption row and leaves the rows above alone.
 */
#include <gtest/gtest.h>

#include "app/program_state.h"
#include "host/host.h"
#include "screen/detect_display_kind.h"
#include "screen/show_title_screen.h"
#include "screen/title_banner.h"
#include "services/console.h"
#include "support/drop_files.h"
#include "support/program_fixture.h"
#include "support/title_screen_layout.h"

namespace quilmar::testing {
namespace {

TEST(DetectDisplayKind, FromTheLowByteOfTheCrtcPort) {
  FakeHost host;
  const Settings settings;
  for (const bool colour : {false, true}) {
    NoTerminal terminal(colour);
    host.install(settings, nullptr, &terminal);
    // The port's low byte is what the detection reads: B4h is the monochrome adapter's.
    EXPECT_EQ((video_crtc_port() & 0xFF) == 0xB4, !colour);
    detect_display_kind();
    EXPECT_EQ(program.display_kind, colour ? DisplayKind::colour : DisplayKind::monochrome);
  }
  // The last pass's terminal is destroyed with the loop body, so the host is installed again
  // without it.
  host.install(settings);
}

class TitleScreen : public ProgramFixture {};

TEST_F(TitleScreen, EveryCellOnColourAndMonochrome) {
  for (const bool colour : {true, false}) {
    // Both passes share one screen; without the reset and clear, cells from the colour pass could
    // hide gaps in the monochrome one.
    reset_run_state();
    screen_clear();
    program.display_kind = colour ? DisplayKind::colour : DisplayKind::monochrome;
    show_title_screen();
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const ExpectedCell expected = expected_title_cell(row, column, colour);
        const Cell& cell = console_screen().cell(row, column);
        ASSERT_EQ(cell.character, expected.character)
            << (colour ? "C" : "M") << " at " << row << "," << column;
        ASSERT_EQ(cell.attribute, expected.attribute)
            << (colour ? "C" : "M") << " at " << row << "," << column;
      }
    }
    EXPECT_EQ(console_cursor(), std::make_pair(20, 1));
    // These colours stay set for whatever is printed next: 14 on 1 is attribute 0x1E, 7 on 0 is
    // 0x07.
    EXPECT_EQ(console_screen().foreground(), colour ? 14 : 7);
    EXPECT_EQ(console_screen().background(), colour ? 1 : 0);
  }
}

TEST_F(TitleScreen, MonochromeChangesNothingElse) {
  // Text placed beforehand where the title draws nothing must survive, which a clear of the screen
  // in monochrome would break.
  screen_locate(12, 1);
  screen_print("kept");
  program.display_kind = DisplayKind::monochrome;
  show_title_screen();
  EXPECT_EQ(screen_text(12, 1, 4), "kept");
}

TEST_F(TitleScreen, ReportsLandOverItWhereTheyBelong) {
  write_file(dir / "DORINFO1.DEF", published_dorinfo());
  ASSERT_EQ(run_program_with({}), 0);
  // The completion message covers the caption and stays inside the frame.
  EXPECT_EQ(screen_text(19, 9, 70), "\xB3" + std::string(10, ' ') +
                                        "     Door.Sys Successfully Created     " +
                                        std::string(11, ' ') + "\xB3");
  // The loop stops at row 18 because the message replaces the caption in row 19, at columns 20 to
  // 58.
  for (int row = 1; row <= 18; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(console_screen().cell(row, column).character,
                expected_title_cell(row, column, true).character)
          << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace quilmar::testing
