#pragma once

#include <cstdint>
#include <string>

// The way out of a run that Ctrl-C or Ctrl-Break ends. The keys only mark the run as ending;
// the host acts on the mark between its operations (never inside one, so never between the
// delete of the old DOOR.SYS and the rename of the new one): the speaker off, the temporary
// files removed, the screen left readable, and the end with break_exit_status.
namespace quilmar::dos {

// The errorlevel of a run ended by Ctrl-C or Ctrl-Break, as 128 + SIGINT on a Unix host.
inline constexpr int break_exit_status = 130;

// Takes over int 1Bh, 23h and 24h; the old vectors come back however the process ends.
void install_break_handlers();

// What leaves the screen readable when a break ends the run.
void emergency_set_screen_hand_back(void (*hand_back)());

// A file the run made and removes again (a drop file's temporary); `handle` while it is open (-1
// when closed).
void emergency_add_temporary(const std::string& path, int handle);
void emergency_handle_closed(int handle);
void emergency_forget_temporary(const std::string& path);

// Ends the run when Ctrl-C or Ctrl-Break was pressed; returns otherwise, and always once that
// way out has begun (it presents the screen, which asks again). A Ctrl-C waiting in the
// keyboard's buffer counts too, and is taken out of it.
void act_on_break();

}  // namespace quilmar::dos
