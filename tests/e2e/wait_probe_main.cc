// Runs one timed wait through the real services on the real terminal, for the end-to-end tests
// of the keyboard: quilmar_wait_probe SECONDS.
#include <cstdlib>

#include "host/host.h"
#include "host/native_host.h"
#include "services/console.h"
#include "services/timed_wait.h"

int main(int argc, char** argv) {
  using namespace quilmar;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 4;
  const Settings settings = read_environment_settings();
  install_native_host(settings);
  screen_clear();
  screen_print_line("WAITING");
  wait_seconds_or_key(seconds);
  screen_print_line("DONE");
  console_hand_back();
  installed_host().keyboard->hand_back();
  return 0;
}
