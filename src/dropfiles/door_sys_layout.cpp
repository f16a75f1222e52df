#include "dropfiles/door_sys_layout.h"

namespace quilmar {
namespace {

// DORINFO1.DEF has nothing for most of DOOR.SYS: those lines are fixed fillers.
constexpr LayoutLine door_sys[door_sys_lines] = {
    Field::port,               // 1 communications port
    Field::baud_text,          // 2 connection rate
    Field::data_bits,          // 3 data bits
    Field::node_number,        // 4 node number
    "N",                       // 5 locked port rate
    "Y",                       // 6 screen display
    "N",                       // 7 printer toggle
    "Y",                       // 8 page bell
    "Y",                       // 9 caller alarm
    Field::user_name,          // 10 user's full name
    Field::location,           // 11 calling from
    "555-1212",                // 12 home phone
    "555-1212",                // 13 data phone
    Field::password,           // 14 password
    Field::security_level,     // 15 security level
    "10",                      // 16 total times on
    "06/01/90",                // 17 last date called
    Field::seconds_remaining,  // 18 seconds remaining
    Field::minutes_text,       // 19 minutes remaining
    Field::graphics_mode,      // 20 graphics mode
    "24",                      // 21 page length
    "N",                       // 22 expert mode
    "ABCD",                    // 23 conferences registered in
    "A",                       // 24 conference exited from
    "12/12/99",                // 25 expiration date
    "12",                      // 26 user record number
    "X",                       // 27 default protocol
    "10",                      // 28 total uploads
    "10",                      // 29 total downloads
    "3",                       // 30 daily download kilobytes total
    "100",                     // 31 daily download kilobytes limit
};

}  // namespace

std::span<const LayoutLine> door_sys_layout() {
  return door_sys;
}

}  // namespace quilmar
