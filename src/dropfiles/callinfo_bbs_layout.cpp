#include "dropfiles/other_layouts.h"

namespace quilmar {
namespace {

constexpr LayoutLine callinfo_bbs_table[] = {
    Field::user_name,                      // 1 user name
    Field::rate_code,                      // 2 rate code, 5 for a local login
    Field::location,                       // 3 calling from
    Field::security_level,                 // 4 security level
    Field::minutes_remaining,              // 5 minutes left
    {Field::ansi_graphics, "COLOR|MONO"},  // 6 colour or monochrome
    Field::password,                       // 7 password
    "12",                                  // 8 user reference number
    "0",                                   // 9 time on
    "00:00",                               // 10 time
    "00:00 06/01/90",                      // 11 time and date
    "",                                    // 12 conferences joined
    "0",                                   // 13 downloads today
    "9999",                                // 14 most downloads
    "0",                                   // 15 kilobytes today
    "999999",                              // 16 most kilobytes
    "555-1212",                            // 17 phone
    "06/01/90 00:00",                      // 18 last on
    "NOVICE",                              // 19 expert or novice
    "All",                                 // 20 transfer method
    "06/01/90",                            // 21 last new-files date
    "10",                                  // 22 times on
    "24",                                  // 23 lines per page
    "0",                                   // 24 highest message read
    "0",                                   // 25 uploads
    "0",                                   // 26 downloads
    Field::data_bits,                      // 27 data bits
    {Field::local_login, "LOCAL|REMOTE"},  // 28 local or remote
    Field::port_name,                      // 29 port, COM0 for a local login
    "01/01/70",                            // 30 birth date
    {Field::baud_unless_local, "0"},       // 31 port rate, 0 for a local login
    "FALSE",                               // 32 already connected
    {Field::error_correcting, "MNP/ARQ Connection|Normal Connection"},  // 33 connection
    "06/01/90 00:00",                                                   // 34 date and time
    Field::node_number,                                                 // 35 node
    "0",                                                                // 36 door number
};
constexpr auto callinfo_bbs = packed<packed_size(callinfo_bbs_table)>(callinfo_bbs_table);

}  // namespace

Layout callinfo_bbs_layout() {
  return {callinfo_bbs.data(), std::size(callinfo_bbs_table)};
}

}  // namespace quilmar
