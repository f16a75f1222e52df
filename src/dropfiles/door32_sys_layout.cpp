#include "dropfiles/other_layouts.h"

namespace quilmar {
namespace {

// Names past 32 characters shift every later line in the C door kit: they are cut.
constexpr LayoutLine door32_sys_table[] = {
    Field::comm_type,                 // 1 comm type: 0 local, 2 telnet
    Field::comm_handle,               // 2 the handle the door takes the connection from
    {Field::baud_unless_local, "0"},  // 3 rate, 0 for a local login
    Field::bbs_name,                  // 4 the BBS
    "12",                             // 5 user record number
    {Field::user_name, "", 32},       // 6 real name
    {Field::user_name, "", 32},       // 7 alias
    Field::security_level,            // 8 security level
    Field::minutes_remaining,         // 9 minutes left
    {Field::ansi_graphics, "1|0"},    // 10 emulation: 1 ANSI, 0 ASCII
    Field::node_number,               // 11 node
};
constexpr auto door32_sys = packed<packed_size(door32_sys_table)>(door32_sys_table);

}  // namespace

Layout door32_sys_layout() {
  return {door32_sys.data(), std::size(door32_sys_table)};
}

}  // namespace quilmar
