#include "dropfiles/layout.h"

#include "services/dos/number_format.h"
#include "services/files.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

// Door kits recognise DOOR.SYS by its first line, "COM" and a digit and a colon ("COM1:"); any
// other first line makes them read another format, so every form of a port or a local login
// that BBSes write on line 4 becomes that one.
DropFileLine port_line(const CallerRecord& caller) {
  switch (caller.port.kind) {
    case PortKind::numbered:
      return {{"COM", caller.port.number, ":"}};
    case PortKind::local:
      return {{"COM0:"}};
    case PortKind::other:
      break;
  }
  return {{caller.port_line}};
}

}  // namespace

Text DropFileLine::text() const {
  Text whole;
  for (const std::string_view piece : pieces) whole.append(piece);
  return whole;
}

DropFileLine line_of(const LayoutLine& line, const LayoutValues& values, Text& number_room) {
  const CallerRecord& caller = values.caller;
  switch (line.field) {
    case Field::filler:
      return {{line.filler}};
    case Field::port:
      return port_line(caller);
    case Field::baud_text:
      return {{caller.baud_text}};
    case Field::data_bits:
      return {{caller.data_bits}};
    case Field::node_number:
      return {{values.node_number}};
    case Field::user_name:
      return {{caller.first_name, " ", caller.last_name}};
    case Field::location:
      return {{caller.location}};
    case Field::password:
      return {{values.password}};
    case Field::security_level:
      return {{caller.security_level}};
    case Field::seconds_remaining:
      // Digits only: door kits that parse strictly read " 3600 " as no time.
      number_room = plain_number(caller.seconds_remaining);
      return {{number_room}};
    case Field::minutes_text:
      return {{caller.minutes_text}};
    case Field::graphics_mode:
      return {{caller.ansi_graphics ? "GR" : "NG"}};
  }
  return {};
}

void write_layout(std::span<const LayoutLine> layout, const LayoutValues& values, int file_number) {
  Text number_room;
  for (const LayoutLine& line : layout) {
    file_write_line_pieces(file_number, line_of(line, values, number_room).pieces);
  }
}

Text filler_password() {
  const std::string& setting = run_settings().password;
  return setting.empty() ? Text("TRELLUMB") : Text(setting);
}

}  // namespace quilmar
