#include "support/program_fixture.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/driver.h"
#include "app/process.h"
#include "app/program_state.h"
#include "services/console.h"
#include "services/files.h"
#include "services/host_seams.h"
#include "services/speaker.h"

namespace quilmar::testing {

void ProgramFixture::SetUp() {
  reset_run_state();
  char buffer[PATH_MAX];
  previous_directory_ = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  ::unsetenv("QUILMAR_PASSWORD");
}

void ProgramFixture::reset_run_state() {
  reset_program_state();
  reset_process_state();
  file_abandon_all();
  console_detach();
  console_reset();
  console_set_colour_display(true);
  speaker_reset();
  use_clock(&clock);
  use_keyboard(&keyboard);
  use_tone_output(&tones);
  tones.played.clear();
  keyboard.waits.clear();
}

void ProgramFixture::TearDown() {
  file_abandon_all();
  use_clock(nullptr);
  use_keyboard(nullptr);
  use_tone_output(nullptr);
  [[maybe_unused]] const int ignored = ::chdir(previous_directory_.c_str());
}

int ProgramFixture::run_program_with(const std::vector<std::string>& arguments) {
  set_command_line(arguments);
  return run_program(main_sequence);
}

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
