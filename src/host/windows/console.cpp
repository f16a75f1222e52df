#include "host/windows/console.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "host/terminal_and_card_hosts/cp437.h"
#include "host/terminal_and_card_hosts/queued_key_recheck.h"
#include "host/windows/emergency.h"
#include "host/windows/test_points.h"
#include "services/dos/prompt_row.h"

namespace quilmar::windows {
namespace {

// While events are queued the input handle stays signalled, so the queue is looked at this
// often.
constexpr DWORD queued_recheck_ms = queued_key_recheck_ns / 1000000;

}  // namespace

ConsoleTerminal::ConsoleTerminal(HostStreams* streams, HANDLE console, bool colour)
    : Terminal(true, colour, streams), console_(console) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(console, &info)) {
    found_attributes_ = info.wAttributes;
    left_ = info.srWindow.Left;
    top_ = info.srWindow.Top;
    rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
    columns_ = info.srWindow.Right - info.srWindow.Left + 1;
  }
  emergency_watch_console(console, found_attributes_, top_, rows_);
}

ConsoleTerminal::~ConsoleTerminal() {
  emergency_forget_console();
}

WORD ConsoleTerminal::attribute_of(unsigned char attribute) const {
  // Light grey on black and intensity are all a monochrome display has.
  if (!shows_colour()) return static_cast<WORD>((found_attributes_ & 0xF7) | (attribute & 0x08));
  return static_cast<WORD>(attribute & 0x7F);
}

// Whatever the window showed beyond the model's 80x25 goes, in the console's own colours.
void ConsoleTerminal::blank_outside_the_model() {
  DWORD done = 0;
  for (int row = 0; row < rows_; ++row) {
    const int first = row < screen_rows ? screen_columns : 0;
    if (first >= columns_) continue;
    const COORD at{static_cast<SHORT>(left_ + first), static_cast<SHORT>(top_ + row)};
    const auto count = static_cast<DWORD>(columns_ - first);
    ::FillConsoleOutputCharacterW(console_, L' ', count, at, &done);
    ::FillConsoleOutputAttribute(console_, found_attributes_, count, at, &done);
  }
}

void ConsoleTerminal::draw(const ScreenModel& screen) {
  if (!started_) {
    blank_outside_the_model();
    started_ = true;
  }
  const int rows = std::min(rows_, screen_rows);
  const int columns = std::min(columns_, screen_columns);
  for (int row = 1; row <= rows; ++row) {
    bool changed = false;
    std::array<CHAR_INFO, screen_columns> cells{};
    for (int column = 1; column <= columns; ++column) {
      const Cell& wanted = screen.cell(row, column);
      CHAR_INFO& out = cells[static_cast<std::size_t>(column - 1)];
      if (!wanted.written) {
        // Never written by the program: left as the console shows it.
        out.Char.UnicodeChar = L' ';
        out.Attributes = found_attributes_;
        continue;
      }
      out.Char.UnicodeChar = static_cast<WCHAR>(cp437_code_point(wanted.character));
      out.Attributes = attribute_of(wanted.attribute);
      if (front_.needs(row, column, wanted)) changed = true;
      front_.shown(row, column, wanted);
    }
    if (!changed) continue;
    // Write from the first to the last cell the program wrote on this row.
    int first = 1;
    while (first <= columns && !screen.cell(row, first).written) ++first;
    int last = columns;
    while (last >= first && !screen.cell(row, last).written) --last;
    if (first > last) continue;
    SMALL_RECT region{static_cast<SHORT>(left_ + first - 1), static_cast<SHORT>(top_ + row - 1),
                      static_cast<SHORT>(left_ + last - 1), static_cast<SHORT>(top_ + row - 1)};
    ::WriteConsoleOutputW(console_, cells.data() + (first - 1),
                          COORD{static_cast<SHORT>(columns), 1}, COORD{0, 0}, &region);
  }
  const int cursor_row = std::min(screen.cursor_row(), rows_);
  const int cursor_column = std::min({screen.cursor_column(), screen_columns, columns_});
  ::SetConsoleCursorPosition(console_, COORD{static_cast<SHORT>(left_ + cursor_column - 1),
                                             static_cast<SHORT>(top_ + cursor_row - 1)});
}

// A step, so that a Ctrl+C hands back a console that nothing draws on any more, below the
// screen as shown.
void ConsoleTerminal::present(const ScreenModel& screen) {
  emergency_begin_step();
  draw(screen);
  emergency_screen_shown(screen);
  emergency_end_step();
}

void ConsoleTerminal::finish(const ScreenModel& screen) {
  emergency_begin_step();
  draw(screen);
  emergency_forget_screen();
  ::SetConsoleTextAttribute(console_, found_attributes_);
  hand_back_prompt_rows(console_, screen, top_, rows_, found_attributes_);
  started_ = false;
  emergency_end_step();
}

ConsoleKeyboard::ConsoleKeyboard(HANDLE input) : input_(input) {
  DWORD mode = 0;
  console_ = input != nullptr && input != INVALID_HANDLE_VALUE && ::GetConsoleMode(input, &mode);
}

void ConsoleKeyboard::wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) {
  test_pause("waiting");
  if (!console_) {
    // No console to listen to (a service, redirected input): the wait runs its full time.
    if (deadline_ns) clock.sleep_until_ns(*deadline_ns);
    return;
  }
  DWORD already = 0;
  ::GetNumberOfConsoleInputEvents(input_, &already);
  // From here a new key ends the wait.
  test_mark("key-wait");
  std::vector<INPUT_RECORD> events;
  for (;;) {
    DWORD queued = 0;
    ::GetNumberOfConsoleInputEvents(input_, &queued);
    if (queued < already) already = queued;  // someone else read some
    if (queued > already) {
      events.resize(queued);
      DWORD seen = 0;
      ::PeekConsoleInputW(input_, events.data(), queued, &seen);
      for (DWORD index = already; index < seen; ++index) {
        if (events[index].EventType == KEY_EVENT && events[index].Event.KeyEvent.bKeyDown) return;
      }
      already = seen;  // only other events came: they do not end a wait
    }
    const std::int64_t now = clock.now_ns();
    if (deadline_ns && now >= *deadline_ns) {
      test_pause("ran-out");
      return;
    }
    DWORD wait_ms = INFINITE;
    if (deadline_ns) wait_ms = static_cast<DWORD>((*deadline_ns - now + 999999) / 1000000);
    if (queued > 0) wait_ms = std::min(wait_ms, queued_recheck_ms);
    ::WaitForSingleObject(input_, wait_ms);
  }
}

void ConsoleKeyboard::discard_typed_keys() {
  if (console_) ::FlushConsoleInputBuffer(input_);
}

}  // namespace quilmar::windows
