#include "dropfiles/other_layouts.h"

namespace quilmar {
namespace {

// The C door kit reads names of 32 characters and passwords of 12: longer ones would shift
// every later line, so they are cut.
constexpr LayoutLine tribbs_sys_table[] = {
    "12",                              // 1 user record number
    {Field::user_name, "", 32},        // 2 name
    {Field::password, "", 12},         // 3 password
    Field::security_level,             // 4 security level
    "N",                               // 5 expert
    {Field::ansi_graphics, "Y|N"},     // 6 ANSI
    Field::minutes_remaining,          // 7 minutes left
    "555-1212",                        // 8 phone
    Field::location,                   // 9 city and state
    "01/01/70",                        // 10 birth date
    Field::node_number,                // 11 node
    Field::port_number,                // 12 serial port, 0 for a local login
    {Field::baud_unless_local, "0"},   // 13 rate, 0 for a local login
    "0",                               // 14 locked rate: not locked
    "Y",                               // 15 RTS/CTS
    {Field::error_correcting, "Y|N"},  // 16 error-correcting link
    Field::bbs_name,                   // 17 board name
    Field::sysop_name,                 // 18 sysop's name
    {Field::user_name, "", 32},        // 19 alias
    "N",                               // 20 RIP
};
constexpr auto tribbs_sys = packed<packed_size(tribbs_sys_table)>(tribbs_sys_table);

}  // namespace

Layout tribbs_sys_layout() {
  return {tribbs_sys.data(), std::size(tribbs_sys_table)};
}

}  // namespace quilmar
