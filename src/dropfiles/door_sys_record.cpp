#include "dropfiles/door_sys_record.h"

#include "services/dos/number_format.h"
#include "services/dos/text_to_number.h"
#include "services/files.h"
#include "services/run_settings.h"

namespace quilmar {
namespace {

// Door toolkits recognise DOOR.SYS by the colon after the port ("COM1:"); a port written
// without one ("COM1", as most BBSes put it in DORINFO1.DEF) makes them read another format.
Text port_with_colon(const Text& port) {
  const bool com_and_digits = port.size() > 3 && port.compare(0, 3, "COM") == 0 &&
                              port.find_first_not_of("0123456789", 3) == Text::npos;
  return com_and_digits ? text_concat(port, ":") : port;
}

// Door kits read line 3 as the data bits and take anything but 8 for a 7-bit caller, which
// then gets no line drawing. The bits are the character after the second comma that follows
// the rate ("2400 BAUD,N,8,1"); a bare rate, a short framing or bits other than 7 or 8 give 8,
// which is what current connections are.
Text data_bits_text(const Text& connection, int blank) {
  if (blank == 0) return "8";
  const std::size_t parity_comma = connection.find(',', static_cast<std::size_t>(blank));
  if (parity_comma == Text::npos) return "8";
  const std::size_t bits_comma = connection.find(',', parity_comma + 1);
  if (bits_comma == Text::npos || bits_comma + 1 >= connection.size()) return "8";
  const char bits = connection[bits_comma + 1];
  return bits == '7' || bits == '8' ? Text(1, bits) : Text("8");
}

// The published layout says 0 for no graphics; BBSes that write Y or N there say N (or NO, NG).
bool asks_for_no_graphics(const Text& graphics) {
  return text_equal(graphics, "0") ||
         (!graphics.empty() && (graphics[0] == 'N' || graphics[0] == 'n'));
}

}  // namespace

Text filler_password() {
  const std::string& setting = run_settings().password;
  return setting.empty() ? Text("TRELLUMB") : Text(setting);
}

DoorSysRecord build_door_sys_record(const DorinfoRecord& dorinfo, const Text& password,
                                    const Text& node_number) {
  const Text& connection = dorinfo.line(5);
  const int blank = text_position(connection, " ");
  // A bare rate ("57600", as many current BBSes write it) is the rate itself.
  const Text baud_text = blank == 0 ? connection : text_left(connection, blank - 1);
  const Text data_bits = data_bits_text(connection, blank);
  const Text user_name = text_concat(text_concat(dorinfo.line(7), " "), dorinfo.line(8));
  const std::int16_t minutes_remaining = round_to_int16(text_to_number(dorinfo.line(12)));
  const std::int32_t seconds_remaining = static_cast<std::int32_t>(minutes_remaining) * 60;
  const Text graphics_mode = asks_for_no_graphics(dorinfo.line(10)) ? "NG" : "GR";

  DoorSysRecord record;
  record.lines = {port_with_colon(dorinfo.line(4)), baud_text, data_bits, node_number, "N", "Y",
                  "N", "Y", "Y", user_name, dorinfo.line(9), "555-1212", "555-1212", password,
                  dorinfo.line(11), "10", "06/01/90",
                  // Digits only: door kits that parse strictly read " 3600 " as no time.
                  plain_number(seconds_remaining), dorinfo.line(12), graphics_mode, "24", "N",
                  "ABCD", "A", "12/12/99", "12", "X", "10", "10", "3", "100"};
  return record;
}

void write_door_sys_lines(const DoorSysRecord& record, int file_number) {
  for (const Text& line : record.lines) file_write_line(file_number, line);
}

}  // namespace quilmar
