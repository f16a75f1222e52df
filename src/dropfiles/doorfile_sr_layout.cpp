#include "dropfiles/other_layouts.h"

namespace quilmar {
namespace {

constexpr LayoutLine doorfile_sr_table[] = {
    Field::user_name,               // 1 name
    {Field::ansi_graphics, "1|0"},  // 2 ANSI
    "1",                            // 3 IBM graphics: code page 437
    "24",                           // 4 page length
    Field::baud_text,               // 5 rate
    Field::port_number,             // 6 COM port, 0 for a local login
    Field::minutes_remaining,       // 7 time limit in minutes
    Field::user_name,               // 8 real name
};
constexpr auto doorfile_sr = packed<packed_size(doorfile_sr_table)>(doorfile_sr_table);

}  // namespace

Layout doorfile_sr_layout() {
  return {doorfile_sr.data(), std::size(doorfile_sr_table)};
}

}  // namespace quilmar
