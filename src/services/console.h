#pragma once

#include <cstdint>

#include "services/screen_model.h"
#include "services/text.h"

// The text screen: every operation changes the screen model first; the model is drawn on the
// terminal (or its printed text written to redirected standard output) when the program is
// about to wait and when it ends.
namespace quilmar {

void screen_clear();
void screen_colour(int foreground);
void screen_colour(int foreground, int background);
void screen_locate(int row, int column);
void screen_print(const Text& text);
void screen_print_line(const Text& text);
void screen_print_number_line(std::int16_t n);
void screen_text_mode();
// 3B4h for a display that cannot or should not show colour, 3D4h otherwise.
int video_crtc_port();

// Where the console goes: a terminal (drawn), a stream (printed bytes only), or nowhere.
void console_attach_terminal(int output_descriptor, bool utf8);
void console_attach_stream(int output_descriptor);
void console_detach();
void console_set_colour_display(bool colour);
bool console_is_terminal();

// Sends what the screen shows and what was printed; done before every wait.
void console_present();
// Sends everything and hands the terminal back: attributes reset, auto-wrap on.
void console_hand_back();
// The terminal's modes undone from a signal handler: async-signal-safe.
void console_hand_back_now();
// The drawing modes again after the program was stopped and continued.
void console_take_over_again_now();

const ScreenModel& console_screen();
// A fresh screen model, as at process start (for in-process tests).
void console_reset();

}  // namespace quilmar
