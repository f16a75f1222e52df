#pragma once

#include <string>

// Headless DOSBox (Debian's dosbox, SDL's dummy drivers) as test equipment.
namespace quilmar::testing {

// Runs C:\RUN.BAT in one DOSBox session with `drive_c` mounted as drive C: (and `drive_d`, when
// given, as D:), until the batch's last line, `exit`, ends it (at most `timeout_seconds`);
// false when it did not end so.
bool run_dosbox_batch(const std::string& drive_c, int timeout_seconds,
                      const std::string& drive_d = "");

// The lines of a batch file that, CALLed with a name, records the ERRORLEVEL that the program
// before it left in \R\NAME.RC, one label per value: DOSBox's shell drops a redirection inside
// IF ERRORLEVEL.
std::string errorlevel_recorder();

// Text with each LF made CR LF, for DOS.
std::string dos_lines(const std::string& text);

}  // namespace quilmar::testing
