#include "dropfiles/other_layouts.h"

namespace quilmar {
namespace {

constexpr LayoutLine sfdoors_dat_table[] = {
    "12",                                     // 1 user number
    Field::user_name,                         // 2 full name
    Field::password,                          // 3 password
    Field::first_name,                        // 4 first name
    {Field::baud_unless_local, "0"},          // 5 rate, 0 for a local login
    Field::port_number,                       // 6 COM port, 0 for a local login
    Field::minutes_remaining,                 // 7 minutes left
    "0",                                      // 8 seconds after midnight on entering the door
    "C:\\SF\\",                               // 9 Spitfire's directory
    {Field::ansi_graphics, "TRUE|FALSE"},     // 10 ANSI
    Field::security_level,                    // 11 security level
    "0",                                      // 12 uploads
    "0",                                      // 13 downloads
    Field::minutes_remaining,                 // 14 minutes allowed this call
    "0",                                      // 15 seconds after midnight at logon
    "0",                                      // 16 seconds gained since logon
    "FALSE",                                  // 17 sysop next
    "FALSE",                                  // 18 from a front end
    "FALSE",                                  // 19 software flow control
    Field::baud_text,                         // 20 port rate
    {Field::error_correcting, "TRUE|FALSE"},  // 21 error-correcting link
    "0",                                      // 22 last message conference
    "0",                                      // 23 last file area
    Field::node_number,                       // 24 node
    "0",                                      // 25 files a day
    "0",                                      // 26 files today
    "0",                                      // 27 bytes a day
    "0",                                      // 28 bytes today
    "0",                                      // 29 kilobytes uploaded
    "0",                                      // 30 kilobytes downloaded
    "555-1212",                               // 31 phone
    Field::location,                          // 32 city and state
};
constexpr auto sfdoors_dat = packed<packed_size(sfdoors_dat_table)>(sfdoors_dat_table);

}  // namespace

Layout sfdoors_dat_layout() {
  return {sfdoors_dat.data(), std::size(sfdoors_dat_table)};
}

}  // namespace quilmar
