#include "dropfiles/door_sys_layout.h"

namespace quilmar {
namespace {

// DORINFO1.DEF has nothing for most of DOOR.SYS: those lines are fixed fillers.
constexpr LayoutLine door_sys_table[long_door_sys_lines] = {
    Field::port_with_colon,            // 1 communications port
    Field::baud_text,                  // 2 connection rate
    Field::data_bits,                  // 3 data bits
    Field::node_number,                // 4 node number
    "N",                               // 5 locked port rate
    "Y",                               // 6 screen display
    "N",                               // 7 printer toggle
    "Y",                               // 8 page bell
    "Y",                               // 9 caller alarm
    Field::user_name,                  // 10 user's full name
    Field::location,                   // 11 calling from
    "555-1212",                        // 12 home phone
    "555-1212",                        // 13 data phone
    Field::password,                   // 14 password
    Field::security_level,             // 15 security level
    "10",                              // 16 total times on
    "06/01/90",                        // 17 last date called
    Field::seconds_remaining,          // 18 seconds remaining
    Field::minutes_text,               // 19 minutes remaining
    {Field::ansi_graphics, "GR|NG"},   // 20 graphics mode
    "24",                              // 21 page length
    "N",                               // 22 expert mode
    "ABCD",                            // 23 conferences registered in
    "A",                               // 24 conference exited from
    "12/12/99",                        // 25 expiration date
    "12",                              // 26 user record number
    "X",                               // 27 default protocol
    "10",                              // 28 total uploads
    "10",                              // 29 total downloads
    "3",                               // 30 daily download kilobytes total
    "100",                             // 31 daily download kilobytes limit
    "01/01/70",                        // 32 birth date
    "C:\\MAIN\\",                      // 33 the user file's directory
    "C:\\GEN\\",                       // 34 the general files' directory
    Field::sysop_name,                 // 35 sysop's name
    Field::user_name,                  // 36 alias: DORINFO1.DEF has only the one name
    "00:00",                           // 37 next event
    {Field::error_correcting, "Y|N"},  // 38 error-correcting link
    "N",                               // 39 ANSI able, but in plain mode
    "Y",                               // 40 record locking
    "7",                               // 41 default colour
    "0",                               // 42 time credits in minutes
    "06/01/90",                        // 43 last new-files scan
    "00:00",                           // 44 time of this call
    "00:00",                           // 45 time of the last call
    "32767",                           // 46 most files a day
    "0",                               // 47 files downloaded today
    "0",                               // 48 kilobytes uploaded in all
    "0",                               // 49 kilobytes downloaded in all
    "None",                            // 50 comment
    "0",                               // 51 doors opened
    "0",                               // 52 messages left
};
constexpr auto door_sys = packed<packed_size(door_sys_table)>(door_sys_table);

}  // namespace

Layout door_sys_layout(int lines) {
  return Layout(door_sys.data(), std::size(door_sys_table)).first(static_cast<std::size_t>(lines));
}

}  // namespace quilmar
