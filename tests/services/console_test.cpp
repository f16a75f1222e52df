/*
 * The console functions work on one screen model shared by the program, and these tests call them
 * and then read the model's cells, colours and cursor. Bad arguments raise a run-time error whose
 * code the tests capture. Printing alters the model alone; the terminal is contacted by separate
 * calls, which the fake terminal counts.
 */
#include "services/console.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "services/dos/dos_error.h"
#include "support/program_fixture.h"
#include "support/run_error_code.h"

namespace quilmar {
namespace {

using testing::code_of;

class ConsoleTest : public testing::FakeHostTest {
 protected:
  void SetUp() override {
    // The model lives outside the fixture, so colours and cursor left by one test would carry over
    // into the next.
    console_reset();
    FakeHostTest::SetUp();
  }
};

TEST_F(ConsoleTest, ArgumentsOutOfRangeRaiseFive) {
  struct Case {
    const char* what;
    void (*operation)();
    int code;
  };
  // Code 0 means no error was raised. The pairs mark both sides of the limits: foreground 0 to 31,
  // background 0 to 15, row 1 to 25, column 1 to 80.
  const Case cases[] = {
      {"foreground 31", [] { screen_colour(31); }, 0},
      {"foreground 32", [] { screen_colour(32); }, 5},
      {"foreground -1", [] { screen_colour(-1); }, 5},
      {"background 15", [] { screen_colour(7, 15); }, 0},
      {"background 16", [] { screen_colour(7, 16); }, 5},
      {"foreground 256", [] { screen_colour(256, 1); }, 5},
      {"row 25", [] { screen_locate(25, 80); }, 0},
      {"row 0", [] { screen_locate(0, 1); }, 5},
      {"row 26", [] { screen_locate(26, 1); }, 5},
      {"column 81", [] { screen_locate(1, 81); }, 5},
      {"column 0", [] { screen_locate(1, 0); }, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(code_of(c.operation), c.code) << c.what;
}

TEST_F(ConsoleTest, ColourWithoutBackgroundKeepsIt) {
  screen_colour(13, 1);
  screen_colour(14);
  EXPECT_EQ(console_screen().foreground(), 14);
  EXPECT_EQ(console_screen().background(), 1);
  // A clear fills the cells with the current colours, so the last cell reveals the kept
  // background: 1 * 16 + 14 = 0x1E.
  screen_clear();
  EXPECT_EQ(console_screen().cell(25, 80).attribute, 0x1E);
}

TEST_F(ConsoleTest, NumberLineHasSignDigitsAndBlank) {
  screen_locate(19, 18);
  // A positive number has a blank in its sign place, so 53 printed at column 18 has its digits in
  // columns 19 and 20. The line end then moves the cursor from row 19 to 20.
  screen_print_number_line(53);
  EXPECT_EQ(console_screen().cell(19, 18).character, ' ');
  EXPECT_EQ(console_screen().cell(19, 19).character, '5');
  EXPECT_EQ(console_screen().cell(19, 20).character, '3');
  EXPECT_EQ(console_screen().cell(19, 21).character, ' ');
  EXPECT_EQ(console_screen().cursor_row(), 20);
}

// The terminal is told before every wait and at the end; what it shows is the model.
TEST_F(ConsoleTest, TheTerminalIsToldAtEachPresentAndAtTheEnd) {
  screen_print_line("Error 62: Input Past End of File");
  EXPECT_EQ(terminal.presents, 0);  // printing only changes the model
  console_present();
  EXPECT_EQ(terminal.presents, 1);
  // Handing back finishes the terminal once, and a report made afterwards must still reach it.
  console_hand_back();
  console_report("error 62");
  EXPECT_EQ(terminal.finishes, 1);
  EXPECT_EQ(terminal.reports, (std::vector<std::string>{"error 62"}));
}

}  // namespace
}  // namespace quilmar
