#pragma once

#include <cstdint>
#include <string_view>

#include "services/dos/screen_model.h"
#include "services/dos/text.h"

// The text screen: every operation changes the screen model first; the installed host's
// terminal shows it when the program is about to wait or sound a tone, and when it ends.
namespace quilmar {

void screen_clear();
void screen_colour(int foreground);
void screen_colour(int foreground, int background);
void screen_locate(int row, int column);
void screen_print(std::string_view text);
void screen_print_line(std::string_view text);
void screen_print_number_line(std::int16_t n);
void screen_text_mode();
// 3B4h for a display that cannot or should not show colour, 3D4h otherwise.
int video_crtc_port();

// Whether a person sees the screen and can type at it.
bool console_is_terminal();
// Shows what the screen holds now; done before every wait.
void console_present();
// Shows everything and hands the terminal back (the end of the program).
void console_hand_back();
// One line on the error stream ("quilmar: " comes first), after the hand-back.
void console_report(std::string_view line);

const ScreenModel& console_screen();
// A fresh screen model, as at process start.
void console_reset();

}  // namespace quilmar
