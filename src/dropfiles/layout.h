#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dropfiles/caller_record.h"
#include "services/dos/text.h"

namespace quilmar {

// What a line of a drop file holds: a filler of the layout's own, or one of the caller's or the
// run's values. A field's text, where it has one, is what the field needs of its layout: the
// two answers of a yes-or-no field ("GR|NG"), or the text for a local login.
enum class Field : std::uint8_t {
  filler,                   // the text as it stands
  port_with_colon,          // COMn:, COM0: for a local login, else line 4 as read
  port_name,                // COMn, COM0 for a local login, COM1 for a port line 4 does not number
  port_number,              // n, 0 for a local login, 1 for a port line 4 does not number
  baud_text,                // the rate as text
  baud_unless_local,        // the rate, or the text for a local login
  rate_code,                // Wildcat's number for the rate
  data_bits,                // 7 or 8
  framing,                  // data bits, parity, stop bits: 8N1
  node_number,              // QUILMAR_NODE's
  user_name,                // lines 7 and 8 joined by a blank
  first_name,               // line 7
  sysop_name,               // lines 2 and 3 joined by a blank
  bbs_name,                 // line 1
  location,                 // line 9
  password,                 // QUILMAR_PASSWORD's filler
  security_level,           // line 11
  minutes_remaining,        // line 12 rounded, plain digits
  seconds_remaining,        // the minutes times 60, plain digits
  seconds_at_most_16_bits,  // the same, 32767 at most
  minutes_text,             // line 12 as read
  ansi_graphics,            // yes|no
  local_login,              // yes|no
  error_correcting,         // yes|no: line 5 says BAUD-R
  comm_type,                // DOOR32.SYS: 2 with a handle to pass on, else 0
  comm_handle,              // DOOR32.SYS: QUILMAR_DOOR32_HANDLE's, else 0
};

// One line of a layout. A value longer than `longest` (0: no limit) is cut to it, where a
// reader's field holds no more and a longer value would shift every later line.
struct LayoutLine {
  Field field = Field::filler;
  std::uint8_t longest = 0;
  const char* text = "";

  constexpr LayoutLine(const char* filler) : text(filler) {}
  constexpr LayoutLine(Field value, const char* field_text = "", std::uint8_t limit = 0)
      : field(value), longest(limit), text(field_text) {}
};

// A layout as the program keeps it: its lines one after another, each its field's code, its
// longest value and its text ended by a zero byte. Packed at compile time from a table of
// LayoutLine, so that the DOS program's one data segment holds a layout in a few bytes a line
// and keeps the rest for the drop file's long lines.
class Layout {
 public:
  constexpr Layout(const char* bytes, std::size_t lines) : bytes_(bytes), lines_(lines) {}

  class Iterator {
   public:
    constexpr Iterator(const char* at, std::size_t left) : at_(at), left_(left) {}
    LayoutLine operator*() const {
      return {static_cast<Field>(at_[0]), at_ + 2, static_cast<std::uint8_t>(at_[1])};
    }
    Iterator& operator++() {
      at_ += 2 + std::char_traits<char>::length(at_ + 2) + 1;
      --left_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return left_ != other.left_; }

   private:
    const char* at_;
    std::size_t left_;
  };

  Iterator begin() const { return {bytes_, lines_}; }
  Iterator end() const { return {nullptr, 0}; }
  std::size_t size() const { return lines_; }
  // The first `lines` lines alone.
  Layout first(std::size_t lines) const { return {bytes_, lines}; }
  // Line `index`, from 0.
  LayoutLine line(std::size_t index) const;

 private:
  const char* bytes_;
  std::size_t lines_;
};

// The bytes of a table packed as a Layout keeps them: the size, then the bytes.
template <std::size_t Lines>
constexpr std::size_t packed_size(const LayoutLine (&table)[Lines]) {
  std::size_t size = 0;
  for (const LayoutLine& line : table) size += 3 + std::char_traits<char>::length(line.text);
  return size;
}

template <std::size_t Size, std::size_t Lines>
constexpr std::array<char, Size> packed(const LayoutLine (&table)[Lines]) {
  std::array<char, Size> bytes{};
  std::size_t at = 0;
  for (const LayoutLine& line : table) {
    bytes[at++] = static_cast<char>(line.field);
    bytes[at++] = static_cast<char>(line.longest);
    for (const char* text = line.text; *text != '\0'; ++text) bytes[at++] = *text;
    bytes[at++] = '\0';
  }
  return bytes;
}

// What the lines of a layout are written from.
struct LayoutValues {
  const CallerRecord& caller;
  std::string_view password;
  std::string_view node_number;
  std::string_view door32_handle;  // empty: none given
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
void write_layout(Layout layout, const LayoutValues& values, int file_number);

// The filler password from the settings, "TRELLUMB" when it is not set.
Text filler_password();

}  // namespace quilmar
