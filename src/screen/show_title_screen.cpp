/*
 * Draws the title screen into the screen model from top to bottom: banner, title line, frame,
 * caption. The order matters, since the title line starts where the banner left the cursor and
 * each colour holds until the next is set.
 */
#include "screen/show_title_screen.h"

#include "app/program_state.h"
#include "screen/title_banner.h"
#include "services/console.h"

namespace quilmar {
namespace {

Text character(unsigned char code) {
  return Text(1, static_cast<char>(code));
}

}  // namespace

void show_title_screen() {
  if (program.display_kind == DisplayKind::colour) {
    screen_colour(13, 1);
    screen_clear();
  }
  for (int i = 1; i <= 7; ++i) {
    screen_locate(2 + i, 8);
    screen_print_line(title_banner()[static_cast<std::size_t>(i - 1)]);
  }
  // Only the foreground changes here and below; the blue background set at the start stays.
  if (program.display_kind == DisplayKind::colour) screen_colour(11);
  // No locate: the seventh banner line left the cursor at (10, 1).
  screen_print_line("   Doors File Conversion Program for Brakenfold Doors Programs");
  if (program.display_kind == DisplayKind::colour) screen_colour(10);
  // With the corner in column 9, the 60 edge characters fill columns 10 to 69 and the other corner
  // lands in column 70, where the right side is drawn.
  const Text frame_edge(60, static_cast<char>(205));
  screen_locate(16, 9);
  screen_print(character(213));
  screen_print(frame_edge);
  screen_print_line(character(184));
  for (int row = 17; row <= 21; ++row) {
    screen_locate(row, 9);
    screen_print_line(character(179));
    screen_locate(row, 70);
    screen_print_line(character(179));
  }
  screen_locate(22, 9);
  screen_print(character(212));
  screen_print(frame_edge);
  screen_print_line(character(190));
  if (program.display_kind == DisplayKind::colour) screen_colour(14);
  // Row 19 is the middle of the frame's five inner rows.
  screen_locate(19, 22);
  screen_print_line("Converting Dorinfo1.Def to Door.Sys");
}

}  // namespace quilmar
