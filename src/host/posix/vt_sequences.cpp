/*
 * Builds, in the caller's buffer, the escape sequence that puts the cursor on the prompt's row and
 * clears from there down.
 */
#include "host/posix/vt_sequences.h"

#include "services/dos/prompt_row.h"

namespace quilmar::posix {

std::size_t vt_prompt_sequence(const ScreenModel& screen, int rows, char* out) {
  const PromptRow prompt = prompt_row(screen, rows);
  if (prompt.row == 0) return 0;
  // "ESC [ row ; 1 H" without printf, which a signal handler may not call.
  std::size_t length = 0;
  out[length++] = '\x1b';
  out[length++] = '[';
  // Digits come out last first, so they are copied backwards: row 26 is stored as '6', '2' and
  // written as "26".
  char digits[8];
  int count = 0;
  for (int row = prompt.row; row > 0 && count < 8; row /= 10) {
    digits[count++] = static_cast<char>('0' + row % 10);
  }
  while (count > 0) out[length++] = digits[--count];
  for (const char byte : {';', '1', 'H'}) out[length++] = byte;
  if (prompt.scroll) out[length++] = '\n';
  for (const char byte : {'\x1b', '[', 'J'}) out[length++] = byte;
  return length;
}

}  // namespace quilmar::posix
