#include "dropfiles/caller_record.h"

#include "services/dos/number_format.h"
#include "services/dos/text_to_number.h"

namespace quilmar {
namespace {

// Door kits read the data bits and take anything but 8 for a 7-bit caller, who then gets no
// line drawing. The bits are the character after the second comma that follows the rate
// ("2400 BAUD,N,8,1"); a bare rate, a short framing or bits other than 7 or 8 give 8, which is
// what current connections are.
std::string_view data_bits_text(std::string_view connection, int blank) {
  if (blank == 0) return "8";
  const std::size_t parity_comma = connection.find(',', static_cast<std::size_t>(blank));
  if (parity_comma == std::string_view::npos) return "8";
  const std::size_t bits_comma = connection.find(',', parity_comma + 1);
  if (bits_comma == std::string_view::npos || bits_comma + 1 >= connection.size()) return "8";
  const std::string_view bits = connection.substr(bits_comma + 1, 1);
  return bits == "7" || bits == "8" ? bits : "8";
}

std::string_view parity_of(std::string_view connection, int blank) {
  const auto at = static_cast<std::size_t>(blank) + 5;
  if (blank == 0 || at >= connection.size()) return {};
  return connection.substr(at, 1);
}

// The published layout says 0 for no graphics; BBSes that write Y or N there say N (or NO, NG).
bool asks_for_no_graphics(std::string_view graphics) {
  return text_equal(graphics, "0") ||
         (!graphics.empty() && (graphics[0] == 'N' || graphics[0] == 'n'));
}

}  // namespace

CallerRecord read_caller(const DorinfoRecord& dorinfo, std::string_view drop_file_name) {
  CallerRecord caller;
  caller.port_line = dorinfo.line(4);
  caller.port = caller_port(caller.port_line);
  const std::string_view connection = dorinfo.line(5);
  const int blank = text_position(connection, " ");
  caller.baud_text =
      blank == 0 ? connection : connection.substr(0, static_cast<std::size_t>(blank - 1));
  caller.data_bits = data_bits_text(connection, blank);
  caller.parity_text = parity_of(connection, blank);
  caller.first_name = dorinfo.line(7);
  caller.last_name = dorinfo.line(8);
  // The name is written from lines 7 and 8 themselves: it must fit a text all the same.
  const Text drop_file = text_capitals(drop_file_name);
  check_text_length(caller.first_name.size() + 1 + caller.last_name.size(),
                    drop_file + " lines 7 and 8", "the name is longer than 32767 characters");
  caller.location = dorinfo.line(9);
  caller.ansi_graphics = !asks_for_no_graphics(dorinfo.line(10));
  caller.security_level = dorinfo.line(11);
  caller.minutes_text = dorinfo.line(12);
  const Text subject = drop_file + " line 12";
  caller.minutes_remaining = round_to_int16(text_to_number(caller.minutes_text, subject), subject);
  caller.seconds_remaining = static_cast<std::int32_t>(caller.minutes_remaining) * 60;
  return caller;
}

}  // namespace quilmar
