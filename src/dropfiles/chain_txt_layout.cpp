#include "dropfiles/other_layouts.h"

namespace quilmar {
namespace {

// The C door kit reads names of 32 characters and the sysop's name into a 12-character field:
// longer ones would shift every later line, so they are cut.
constexpr LayoutLine chain_txt_table[] = {
    "12",                              // 1 user number
    {Field::user_name, "", 32},        // 2 alias
    {Field::user_name, "", 32},        // 3 real name
    "",                                // 4 call sign
    "21",                              // 5 age
    "?",                               // 6 sex, not known
    "0",                               // 7 gold
    "06/01/90",                        // 8 last logon
    "80",                              // 9 screen columns
    "24",                              // 10 screen lines
    Field::security_level,             // 11 security level
    "0",                               // 12 co-sysop
    "0",                               // 13 sysop
    {Field::ansi_graphics, "1|0"},     // 14 ANSI
    {Field::local_login, "0|1"},       // 15 remote
    Field::seconds_at_most_16_bits,    // 16 seconds left
    "C:\\GFILES\\",                    // 17 GFILES directory
    "C:\\DATA\\",                      // 18 DATA directory
    "SYSOP.LOG",                       // 19 log file
    {Field::baud_unless_local, "KB"},  // 20 rate, KB for a local login
    Field::port_number,                // 21 COM port, 0 for a local login
    Field::bbs_name,                   // 22 system name
    {Field::sysop_name, "", 12},       // 23 sysop's name
    "0",                               // 24 logon time
    "0",                               // 25 seconds on
    "0",                               // 26 kilobytes uploaded
    "0",                               // 27 uploads
    "0",                               // 28 kilobytes downloaded
    "0",                               // 29 downloads
    Field::framing,                    // 30 data bits, parity, stop bits
    Field::baud_text,                  // 31 port rate
    "0",                               // 32 network node number
};
constexpr auto chain_txt = packed<packed_size(chain_txt_table)>(chain_txt_table);

}  // namespace

Layout chain_txt_layout() {
  return {chain_txt.data(), std::size(chain_txt_table)};
}

}  // namespace quilmar
