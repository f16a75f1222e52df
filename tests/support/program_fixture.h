#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings.h"
#include "host/terminal.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace quilmar::testing {

// The fakes installed as the host, with the settings the program reads.
class FakeHost {
 public:
  // Installs them; `settings` stays the installed settings. A test may put a tone output or a
  // terminal of its own in the place of the fakes'.
  void install(const Settings& settings, ToneOutput* other_tones = nullptr,
               Terminal* other_terminal = nullptr);

  FakeClock clock;
  FakeKeyboard keyboard;
  RecordingToneOutput tones;
  RecordingTerminal terminal;
};

// A test of the services on the fake host, installed before each test.
class FakeHostTest : public ::testing::Test {
 protected:
  void SetUp() override { host.install(settings); }

  Settings settings;
  FakeHost host;
  FakeClock& clock = host.clock;
  FakeKeyboard& keyboard = host.keyboard;
  RecordingToneOutput& tones = host.tones;
  RecordingTerminal& terminal = host.terminal;
};

// Runs the program in this process on a fresh program state, in a temporary working
// directory, with the fake clock, keyboard and speaker, and the console drawing nowhere.
class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh program, as at process start, for one more run in the same test; `settings` are
  // what it reads.
  void reset_run_state();
  // The program with these arguments; returns its exit status.
  int run_program_with(const std::vector<std::string>& arguments);
  // A drive letter mapped to a host directory, as QUILMAR_DRIVE_<letter> does.
  void map_drive(char drive, const std::string& directory);

  Settings settings;
  FakeHost host;
  FakeClock& clock = host.clock;
  FakeKeyboard& keyboard = host.keyboard;
  RecordingToneOutput& tones = host.tones;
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
