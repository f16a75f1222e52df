/*
 * Draws the screen model into text video memory and hands the screen back to DOS at the end. The
 * constructor settles the text mode, segment and page that all later drawing relies on. Each
 * present remembers its screen, so that a break can still finish on it without being given one.
 * Finishing presents once more, then blanks the rows from the prompt's row down and puts the
 * cursor there.
 */
#include "host/dos/video_terminal.h"

#include "host/dos/dos_interrupts.h"
#include "host/dos/emergency.h"
#include "host/dos/far_memory.h"
#include "services/dos/prompt_row.h"

namespace quilmar::dos {
namespace {

constexpr std::uint16_t video_mode_offset = 0x49;
constexpr std::uint16_t page_start_offset = 0x4E;
constexpr std::uint16_t active_page_offset = 0x62;
constexpr std::uint16_t crtc_port_offset = 0x63;
constexpr std::uint16_t monochrome_segment = 0xB000;
constexpr std::uint16_t colour_segment = 0xB800;
constexpr std::uint8_t monochrome_text_mode = 7;
constexpr std::uint8_t colour_text_mode = 3;
constexpr std::uint16_t dos_colours_blank = 0x0720;  // a blank, light grey on black

// The 80-column text modes: 2 and 3 on a colour adapter, 7 on a monochrome one.
bool in_80_column_text_mode() {
  const std::uint8_t mode = far_read_8(bios_data_segment, video_mode_offset) & 0x7F;
  return mode == 2 || mode == 3 || mode == monochrome_text_mode;
}

void set_cursor(std::uint8_t page, int row, int column) {
  Registers registers;
  registers.ax = 0x0200;
  registers.bx = static_cast<std::uint16_t>(page << 8);
  // The BIOS counts rows and columns from 0, the model from 1: row 25, column 80 becomes 184Fh.
  registers.dx = static_cast<std::uint16_t>(((row - 1) << 8) | (column - 1));
  interrupt_10h(registers);
}

}  // namespace

bool monochrome_adapter() {
  // The low byte is enough to tell the ports apart: B4h of 3B4h against D4h of 3D4h.
  return (far_read_16(bios_data_segment, crtc_port_offset) & 0xFF) == 0xB4;
}

VideoTerminal::VideoTerminal(HostStreams* streams, bool colour)
    : Terminal(true, colour, streams),
      segment_(monochrome_adapter() ? monochrome_segment : colour_segment) {
  // A screen in a graphics or 40-column mode would show nothing readable.
  if (!in_80_column_text_mode()) {
    Registers registers;
    registers.ax = monochrome_adapter() ? monochrome_text_mode : colour_text_mode;
    interrupt_10h(registers);
  }
  // Read only after a possible mode change, which can alter the active page and its start.
  page_ = far_read_8(bios_data_segment, active_page_offset);
  page_offset_ = far_read_16(bios_data_segment, page_start_offset);
}

void VideoTerminal::present(const ScreenModel& screen) {
  act_on_break();
  // Only the address is kept, so the screen must outlive any later finish_last_shown.
  last_shown_ = &screen;
  std::uint16_t offset = page_offset_;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column, offset += 2) {
      const Cell& cell = screen.cell(row, column);
      // The screen as found at start stays until the program writes over it.
      if (cell.written) {
        // The character is the low byte and the attribute the high one: an A in attribute 07h is
        // written as 0741h.
        far_write_16(segment_, offset,
                     static_cast<std::uint16_t>(cell.character | (cell.attribute << 8)));
      }
    }
  }
  // The model's cursor may stand past the last column; it is shown on the last one.
  const int column =
      screen.cursor_column() > screen_columns ? screen_columns : screen.cursor_column();
  set_cursor(page_, screen.cursor_row(), column);
}

void VideoTerminal::finish(const ScreenModel& screen) {
  if (finished_) return;
  present(screen);
  finished_ = true;
  const PromptRow prompt = prompt_row(screen, screen_rows);
  if (prompt.row == 0) return;
  // Two bytes a cell: at 80 columns, row 24 starts 23 * 160 = 3680 bytes into the page.
  for (auto offset =
           static_cast<std::uint16_t>(page_offset_ + (prompt.row - 1) * screen_columns * 2);
       offset < page_offset_ + screen_rows * screen_columns * 2; offset += 2) {
    far_write_16(segment_, offset, dos_colours_blank);
  }
  // The cursor must be placed before the line feed below, which scrolls only from the bottom row.
  set_cursor(page_, prompt.row, 1);
  if (prompt.scroll) {
    // The one scroll the program makes, by the BIOS's own line feed.
    Registers registers;
    registers.ax = 0x0E0A;
    registers.bx = static_cast<std::uint16_t>(page_ << 8) | 0x07;
    interrupt_10h(registers);
  }
}

void VideoTerminal::finish_last_shown() {
  if (last_shown_ != nullptr) finish(*last_shown_);
}

}  // namespace quilmar::dos
