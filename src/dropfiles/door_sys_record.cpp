#include "dropfiles/door_sys_record.h"

#include <utility>

#include "dropfiles/caller_port.h"
#include "services/dos/number_format.h"
#include "services/dos/text_to_number.h"
#include "services/files.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

// Door kits recognise DOOR.SYS by its first line, "COM" and a digit and a colon ("COM1:"); any
// other first line makes them read another format, so every form of a port or a local login
// that BBSes write on line 4 becomes that one.
DoorSysLine port_line(std::string_view line) {
  const CallerPort port = caller_port(line);
  switch (port.kind) {
    case PortKind::numbered:
      return {{"COM", port.number, ":"}};
    case PortKind::local:
      return {{"COM0:"}};
    case PortKind::other:
      break;
  }
  return {{line}};
}

// Door kits read line 3 as the data bits and take anything but 8 for a 7-bit caller, which
// then gets no line drawing. The bits are the character after the second comma that follows
// the rate ("2400 BAUD,N,8,1"); a bare rate, a short framing or bits other than 7 or 8 give 8,
// which is what current connections are.
std::string_view data_bits_text(std::string_view connection, int blank) {
  if (blank == 0) return "8";
  const std::size_t parity_comma = connection.find(',', static_cast<std::size_t>(blank));
  if (parity_comma == std::string_view::npos) return "8";
  const std::size_t bits_comma = connection.find(',', parity_comma + 1);
  if (bits_comma == std::string_view::npos || bits_comma + 1 >= connection.size()) return "8";
  const std::string_view bits = connection.substr(bits_comma + 1, 1);
  return bits == "7" || bits == "8" ? bits : "8";
}

// The published layout says 0 for no graphics; BBSes that write Y or N there say N (or NO, NG).
bool asks_for_no_graphics(std::string_view graphics) {
  return text_equal(graphics, "0") ||
         (!graphics.empty() && (graphics[0] == 'N' || graphics[0] == 'n'));
}

}  // namespace

Text filler_password() {
  const std::string& setting = run_settings().password;
  return setting.empty() ? Text("TRELLUMB") : Text(setting);
}

Text DoorSysLine::text() const {
  Text whole;
  for (const std::string_view piece : pieces) whole.append(piece);
  return whole;
}

DoorSysRecord::DoorSysRecord(const DorinfoRecord& dorinfo, Text password, Text node_number,
                             std::string_view drop_file_name)
    : password_(std::move(password)), node_number_(std::move(node_number)) {
  const std::string_view connection = dorinfo.line(5);
  const int blank = text_position(connection, " ");
  // A bare rate ("57600", as many current BBSes write it) is the rate itself.
  const std::string_view baud_text =
      blank == 0 ? connection : connection.substr(0, static_cast<std::size_t>(blank - 1));
  // The name is written from lines 7 and 8 themselves: it must fit a text all the same.
  const Text drop_file = text_capitals(drop_file_name);
  check_text_length(dorinfo.line(7).size() + 1 + dorinfo.line(8).size(),
                    drop_file + " lines 7 and 8", "the name is longer than 32767 characters");
  const std::string_view minutes = dorinfo.line(12);
  const Text subject = drop_file + " line 12";
  const std::int16_t minutes_remaining = round_to_int16(text_to_number(minutes, subject), subject);
  // Digits only: door kits that parse strictly read " 3600 " as no time.
  seconds_ = plain_number(static_cast<std::int32_t>(minutes_remaining) * 60);
  const std::string_view graphics_mode = asks_for_no_graphics(dorinfo.line(10)) ? "NG" : "GR";
  const auto one = [](std::string_view text) { return DoorSysLine{{text}}; };
  lines_ = {port_line(dorinfo.line(4)),
            one(baud_text),
            one(data_bits_text(connection, blank)),
            one(node_number_),
            one("N"),
            one("Y"),
            one("N"),
            one("Y"),
            one("Y"),
            DoorSysLine{{dorinfo.line(7), " ", dorinfo.line(8)}},
            one(dorinfo.line(9)),
            one("555-1212"),
            one("555-1212"),
            one(password_),
            one(dorinfo.line(11)),
            one("10"),
            one("06/01/90"),
            one(seconds_),
            one(minutes),
            one(graphics_mode),
            one("24"),
            one("N"),
            one("ABCD"),
            one("A"),
            one("12/12/99"),
            one("12"),
            one("X"),
            one("10"),
            one("10"),
            one("3"),
            one("100")};
}

void write_door_sys_lines(const DoorSysRecord& record, int file_number) {
  for (const DoorSysLine& line : record.lines()) file_write_line_pieces(file_number, line.pieces);
}

}  // namespace quilmar
