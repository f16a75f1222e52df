#pragma once

#include <array>
#include <span>
#include <string_view>

#include "dropfiles/caller_record.h"
#include "services/dos/text.h"

namespace quilmar {

// What a line of a drop file holds: one of the caller's values, a value of the run, or a filler
// of the layout's own.
enum class Field : unsigned char {
  filler,
  port,               // COMn:, COM0: for a local login, else line 4 as read
  baud_text,          // the rate as text
  data_bits,          // 7 or 8
  node_number,        // QUILMAR_NODE's
  user_name,          // lines 7 and 8 joined by a blank
  location,           // line 9
  password,           // QUILMAR_PASSWORD's filler
  security_level,     // line 11
  seconds_remaining,  // plain digits
  minutes_text,       // line 12 as read
  graphics_mode,      // GR, or NG for no graphics
};

// One line of a layout: a field, or the filler text written as it stands.
struct LayoutLine {
  Field field = Field::filler;
  std::string_view filler;

  constexpr LayoutLine(Field value) : field(value) {}
  constexpr LayoutLine(const char* text) : filler(text) {}
};

// What the lines of a layout are written from.
struct LayoutValues {
  const CallerRecord& caller;
  std::string_view password;
  std::string_view node_number;
};

// One line of a drop file, in up to three pieces written one after another: each a view of a
// DORINFO1.DEF line or of a text that outlives the line, so that no line of DORINFO1.DEF is
// ever copied.
struct DropFileLine {
  std::array<std::string_view, 3> pieces;

  // The whole line as one text.
  Text text() const;
};

// The line a layout's line gives; `number_room` holds a number written as text.
DropFileLine line_of(const LayoutLine& line, const LayoutValues& values, Text& number_room);

// Writes the layout's lines to an open output file.
void write_layout(std::span<const LayoutLine> layout, const LayoutValues& values, int file_number);

// The filler password from the settings, "TRELLUMB" when it is not set.
Text filler_password();

}  // namespace quilmar
