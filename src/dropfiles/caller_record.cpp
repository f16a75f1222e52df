#include "dropfiles/caller_record.h"

#include "services/dos/number_format.h"
#include "services/dos/text_to_number.h"

namespace quilmar {
namespace {

// The character after the `count`th comma that follows the rate in line 5's framing
// ("2400 BAUD,N,8,1"); empty where the line has no blank or not that many commas.
std::string_view framing_character(std::string_view connection, int blank, int count) {
  if (blank == 0) return {};
  std::size_t at = static_cast<std::size_t>(blank);
  for (int comma = 0; comma < count; ++comma) {
    at = connection.find(',', at);
    if (at == std::string_view::npos) return {};
    ++at;
  }
  return at < connection.size() ? connection.substr(at, 1) : std::string_view{};
}

// The framing character, or `usual` where the line names none of the `allowed` ones.
std::string_view framing_or(std::string_view found, std::string_view allowed,
                            std::string_view usual) {
  return found.size() == 1 && allowed.find(found[0]) != std::string_view::npos ? found : usual;
}

// The published layout says 0 for no graphics; BBSes that write Y or N there say N (or NO, NG).
bool asks_for_no_graphics(std::string_view graphics) {
  return text_equal(graphics, "0") ||
         (!graphics.empty() && (graphics[0] == 'N' || graphics[0] == 'n'));
}

}  // namespace

void check_name_length(std::size_t name_length, std::string_view drop_file_name) {
  if (name_length <= text_max_length) return;
  check_text_length(name_length, text_capitals(drop_file_name) + " lines 7 and 8",
                    "the name is longer than 32767 characters");
}

CallerRecord read_caller(const DorinfoRecord& dorinfo, std::string_view drop_file_name) {
  CallerRecord caller;
  caller.bbs_name = dorinfo.line(1);
  caller.sysop_first = dorinfo.line(2);
  caller.sysop_last = dorinfo.line(3);
  caller.port_line = dorinfo.line(4);
  caller.port = caller_port(caller.port_line);
  const std::string_view connection = dorinfo.line(5);
  const int blank = text_position(connection, " ");
  caller.baud_text =
      blank == 0 ? connection : connection.substr(0, static_cast<std::size_t>(blank - 1));
  // Door kits take anything but 8 data bits for a 7-bit caller, who then gets no line drawing;
  // a bare rate, a short framing or other bits give 8, which is what current connections are.
  caller.data_bits = framing_or(framing_character(connection, blank, 2), "78", "8");
  caller.parity_text = framing_or(framing_character(connection, blank, 1), "NEOMS", "N");
  caller.stop_bits = framing_or(framing_character(connection, blank, 3), "12", "1");
  caller.error_correcting = connection.find("BAUD-R") != std::string_view::npos;
  caller.first_name = dorinfo.line(7);
  caller.last_name = dorinfo.line(8);
  check_name_length(caller.first_name.size() + 1 + caller.last_name.size(), drop_file_name);
  const Text drop_file = text_capitals(drop_file_name);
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
