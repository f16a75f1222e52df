#pragma once

#include <cstdint>
#include <string_view>

#include "app/program_state.h"
#include "dropfiles/caller_port.h"

namespace quilmar {

// The caller as DORINFO1.DEF describes them: what every drop file's layout takes from it. Each
// value is a view of the drop file's lines or a number read from them, never a copy (a line may
// hold 32767 bytes, and the DOS program has one 64 KiB segment for all its data), so the
// DORINFO1.DEF record must outlive it.
struct CallerRecord {
  std::string_view bbs_name;     // line 1
  std::string_view sysop_first;  // line 2
  std::string_view sysop_last;   // line 3
  std::string_view port_line;    // line 4 as read
  CallerPort port;               // what line 4 names
  // Line 5: the text before its first blank; a bare rate ("57600") is the rate itself. A rate
  // that is no number ("FOSSIL") stays text.
  std::string_view baud_text;
  // Line 5's data bits, "7" or "8": the character after the second comma that follows the
  // rate, 8 where the line names neither.
  std::string_view data_bits;
  // Line 5's parity letter and stop bits, the characters after the first and the third comma
  // that follow the rate ("2400 BAUD,N,8,1" gives N and 1); N and 1 where the line names none.
  std::string_view parity_text;
  std::string_view stop_bits;
  bool error_correcting = false;    // line 5 says BAUD-R, as BBSes mark such a link
  std::string_view first_name;      // line 7
  std::string_view last_name;       // line 8
  std::string_view location;        // line 9
  std::string_view security_level;  // line 11
  std::string_view minutes_text;    // line 12 as read
  std::int16_t minutes_remaining = 0;
  std::int32_t seconds_remaining = 0;
  bool ansi_graphics = true;  // line 10
};

// The caller's name is written from lines 7 and 8 themselves, joined by a blank: it must fit a
// text all the same. Raises 5 naming those lines of the drop file called `drop_file_name`.
void check_name_length(std::size_t name_length, std::string_view drop_file_name);

// The caller of the twelve lines, read from the drop file called `drop_file_name`. It computes
// only and touches no file. Raises 5 for a name (lines 7 and 8 joined) longer than a text, then
// 6 or 13 for minutes that do not convert, naming the drop file's lines.
CallerRecord read_caller(const DorinfoRecord& dorinfo, std::string_view drop_file_name);

}  // namespace quilmar
