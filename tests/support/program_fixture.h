#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/temp_dir.h"

namespace quilmar::testing {

// Runs the program in this process on a fresh program state, in a temporary working
// directory, with the fake clock, keyboard and speaker, and the console drawing nowhere.
class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh program state, as at process start, for one more run in the same test.
  void reset_run_state();
  // The program with these arguments; returns its exit status.
  int run_program_with(const std::vector<std::string>& arguments);

  FakeClock clock;
  FakeKeyboard keyboard;
  RecordingToneOutput tones;
  TempDir dir;

 private:
  std::string previous_directory_;
};

// Row `row` of the screen model as code-page-437 bytes, 80 of them.
std::string screen_row(int row);
// The columns first..last of a row.
std::string screen_text(int row, int first, int last);
unsigned char console_cell_attribute(int row, int column);
std::pair<int, int> console_cursor();

}  // namespace quilmar::testing
