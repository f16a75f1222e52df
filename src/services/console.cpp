#include "services/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "services/number_format.h"
#include "services/run_error.h"
#include "services/terminal_renderer.h"

namespace quilmar {
namespace {

ScreenModel screen;
std::unique_ptr<TerminalRenderer> renderer;
int stream_descriptor = -1;
std::string stream_pending;
bool colour_display = false;
volatile int terminal_descriptor = -1;  // read by the signal handler

constexpr int monochrome_crtc_port = 0x3B4;
constexpr int colour_crtc_port = 0x3D4;

void check_colour_range(int value, int highest) {
  if (value < 0 || value > highest) throw RunError(error_code::illegal_function_call);
}

void printed(std::string_view bytes) {
  if (stream_descriptor >= 0) stream_pending.append(bytes);
}

void write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // nowhere left to show it
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void line_end() {
  screen.line_end();
  printed("\r\n");
}

}  // namespace

void screen_clear() {
  screen.clear();
}

void screen_colour(int foreground) {
  check_colour_range(foreground, 31);
  screen.set_colours(foreground, screen.background());
}

void screen_colour(int foreground, int background) {
  check_colour_range(foreground, 31);
  check_colour_range(background, 15);
  screen.set_colours(foreground, background);
}

void screen_locate(int row, int column) {
  if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) {
    throw RunError(error_code::illegal_function_call);
  }
  screen.locate(row, column);
}

void screen_print(const Text& text) {
  screen.print(text);
  printed(text);
}

void screen_print_line(const Text& text) {
  screen_print(text);
  line_end();
}

void screen_print_number_line(std::int16_t n) {
  screen_print_line(format_number(n));
}

// The host's terminal is always in its text mode, so there is never a mode to set.
void screen_text_mode() {}

int video_crtc_port() {
  return colour_display ? colour_crtc_port : monochrome_crtc_port;
}

void console_attach_terminal(int output_descriptor, bool utf8) {
  console_detach();
  renderer = std::make_unique<TerminalRenderer>(output_descriptor, utf8);
  terminal_descriptor = output_descriptor;
}

void console_attach_stream(int output_descriptor) {
  console_detach();
  stream_descriptor = output_descriptor;
}

void console_detach() {
  renderer.reset();
  terminal_descriptor = -1;
  stream_descriptor = -1;
  stream_pending.clear();
}

void console_set_colour_display(bool colour) {
  colour_display = colour;
}

bool console_is_terminal() {
  return renderer != nullptr;
}

void console_present() {
  if (renderer) renderer->present(screen);
  if (stream_descriptor >= 0 && !stream_pending.empty()) {
    write_all(stream_descriptor, stream_pending);
    stream_pending.clear();
  }
}

void console_hand_back() {
  console_present();
  if (renderer) renderer->finish(screen);
}

void console_hand_back_now() {
  const int descriptor = terminal_descriptor;
  if (descriptor < 0) return;
  const char* sequence = TerminalRenderer::restore_sequence;
  [[maybe_unused]] const ssize_t written = ::write(descriptor, sequence, std::strlen(sequence));
}

void console_take_over_again_now() {
  const int descriptor = terminal_descriptor;
  if (descriptor < 0) return;
  static constexpr char no_auto_wrap[] = "\x1b[?7l";
  [[maybe_unused]] const ssize_t written =
      ::write(descriptor, no_auto_wrap, sizeof no_auto_wrap - 1);
}

const ScreenModel& console_screen() {
  return screen;
}

void console_reset() {
  screen = ScreenModel();
}

}  // namespace quilmar
