/*
 * Sets up and runs the whole program inside the test process, with fakes for the clock, keyboard,
 * speaker and terminal, and reads the result back from the console's screen model. For a second
 * run in one test, call reset_run_state before run_program_with.
 */
#include "support/program_fixture.h"

#include "app/driver.h"
#include "app/process.h"
#include "app/program_state.h"
#include "host/host.h"
#include "services/console.h"
#include "services/files.h"

namespace quilmar::testing {

void FakeHost::install(const Settings& settings, ToneOutput* other_tones,
                       Terminal* other_terminal) {
  install_host({&clock, &keyboard, other_tones != nullptr ? other_tones : &tones,
                other_terminal != nullptr ? other_terminal : &terminal, &settings});
}

void ProgramFixture::SetUp() {
  reset_run_state();
  previous_directory_ = current_directory();
  change_directory(dir.path());
}

// Puts the fakes back as the host, so a test with its own outputs must install them after this.
// The clock is not set back: a later run starts at a later time.
void ProgramFixture::reset_run_state() {
  reset_program();
  host.install(settings);
  tones.played.clear();
  keyboard.waits.clear();
}

void ProgramFixture::TearDown() {
  file_abandon_all();
  change_directory(previous_directory_);
}

int ProgramFixture::run_program_with(const std::vector<std::string>& arguments) {
  set_command_line(arguments);
  return run_program(main_sequence);
}

void ProgramFixture::map_drive(char drive, const std::string& directory) {
  // The drive must be an upper-case letter: 'A' is entry 0, 'C' entry 2.
  settings.drive_roots[static_cast<std::size_t>(drive - 'A')] = directory;
}

// Both ends are included and count from 1.
std::string screen_text(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(console_screen().cell(row, column).character));
  }
  return text;
}

std::string screen_row(int row) {
  return screen_text(row, 1, 80);
}

unsigned char console_cell_attribute(int row, int column) {
  return console_screen().cell(row, column).attribute;
}

std::pair<int, int> console_cursor() {
  return {console_screen().cursor_row(), console_screen().cursor_column()};
}

}  // namespace quilmar::testing
