#include "dropfiles/layout.h"

#include "services/dos/number_format.h"
#include "services/files.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

// One of the two answers of a yes-or-no field's text ("GR|NG").
std::string_view answer(const char* text, bool yes) {
  const std::string_view both = text;
  const std::size_t bar = both.find('|');
  if (bar == std::string_view::npos) return yes ? both : std::string_view{};
  return yes ? both.substr(0, bar) : both.substr(bar + 1);
}

DropFileLine joined_by_blank(std::string_view first, std::string_view last) {
  return {{first, " ", last}};
}

// The port as door kits recognise a DOOR.SYS by it: "COM" and a digit and a colon ("COM1:"),
// since any other first line makes them read another format.
DropFileLine port_with_colon(const CallerRecord& caller) {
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

// A port as a number: a port line 4 names in words of its own (TELNET) is a remote caller on
// a port the BBS could not name, written 1 as BBSes that cannot name one write it.
std::string_view port_number(const CallerRecord& caller) {
  switch (caller.port.kind) {
    case PortKind::numbered:
      return caller.port.number;
    case PortKind::local:
      return "0";
    case PortKind::other:
      break;
  }
  return "1";
}

// Wildcat's rate codes, and 5 for a local login.
std::string_view rate_code(const CallerRecord& caller) {
  if (caller.port.kind == PortKind::local) return "5";
  struct Code {
    std::string_view rate;
    std::string_view code;
  };
  static constexpr Code codes[] = {{"300", "1"},  {"1200", "2"},  {"2400", "0"},
                                   {"9600", "3"}, {"19200", "4"}, {"38400", "6"}};
  for (const Code& code : codes) {
    if (caller.baud_text == code.rate) return code.code;
  }
  return "7";
}

// A value cut to `longest` characters over its pieces, where the layout says so.
DropFileLine cut(DropFileLine line, std::size_t longest) {
  if (longest == 0) return line;
  std::size_t left = longest;
  for (std::string_view& piece : line.pieces) {
    piece = piece.substr(0, std::min(piece.size(), left));
    left -= piece.size();
  }
  return line;
}

[[gnu::noinline]] DropFileLine value_of(const LayoutLine& line, const LayoutValues& values,
                                        Text& number_room) {
  const CallerRecord& caller = values.caller;
  const bool local = caller.port.kind == PortKind::local;
  switch (line.field) {
    case Field::filler:
      return {{line.text}};
    case Field::port_with_colon:
      return port_with_colon(caller);
    case Field::port_name:
      return {{"COM", port_number(caller)}};
    case Field::port_number:
      return {{port_number(caller)}};
    case Field::baud_text:
      return {{caller.baud_text}};
    case Field::baud_unless_local:
      return {{local ? std::string_view(line.text) : caller.baud_text}};
    case Field::rate_code:
      return {{rate_code(caller)}};
    case Field::data_bits:
      return {{caller.data_bits}};
    case Field::framing:
      return {{caller.data_bits, caller.parity_text, caller.stop_bits}};
    case Field::node_number:
      return {{values.node_number}};
    case Field::user_name:
      return joined_by_blank(caller.first_name, caller.last_name);
    case Field::first_name:
      return {{caller.first_name}};
    case Field::sysop_name:
      return joined_by_blank(caller.sysop_first, caller.sysop_last);
    case Field::bbs_name:
      return {{caller.bbs_name}};
    case Field::location:
      return {{caller.location}};
    case Field::password:
      return {{values.password}};
    case Field::security_level:
      return {{caller.security_level}};
    case Field::minutes_remaining:
      number_room = plain_number(caller.minutes_remaining);
      return {{number_room}};
    case Field::seconds_remaining:
      // Digits only: door kits that parse strictly read " 3600 " as no time.
      number_room = plain_number(caller.seconds_remaining);
      return {{number_room}};
    case Field::seconds_at_most_16_bits:
      // A reader that keeps the seconds in 16 bits before it makes minutes of them.
      number_room = plain_number(std::min<std::int32_t>(caller.seconds_remaining, 32767));
      return {{number_room}};
    case Field::minutes_text:
      return {{caller.minutes_text}};
    case Field::ansi_graphics:
      return {{answer(line.text, caller.ansi_graphics)}};
    case Field::local_login:
      return {{answer(line.text, local)}};
    case Field::error_correcting:
      return {{answer(line.text, caller.error_correcting)}};
    case Field::comm_type:
      return {{values.door32_handle.empty() ? "0" : "2"}};
    case Field::comm_handle:
      return {{values.door32_handle.empty() ? std::string_view("0") : values.door32_handle}};
  }
  return {};
}

}  // namespace

LayoutLine Layout::line(std::size_t index) const {
  Iterator at = begin();
  for (std::size_t skipped = 0; skipped < index; ++skipped) ++at;
  return *at;
}

Text DropFileLine::text() const {
  Text whole;
  for (const std::string_view piece : pieces) whole.append(piece);
  return whole;
}

DropFileLine line_of(const LayoutLine& line, const LayoutValues& values, Text& number_room) {
  return cut(value_of(line, values, number_room), line.longest);
}

void write_layout(Layout layout, const LayoutValues& values, int file_number) {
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
