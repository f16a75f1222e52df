/*
 * Checks each setting's text and returns it unchanged when valid, a default when empty, and
 * otherwise raises a failure quoting it.
 */
#include "services/node_settings.h"

#include "services/dos/dos_error.h"

namespace quilmar {
namespace {

bool is_digit(char byte) {
  return byte >= '0' && byte <= '9';
}

bool is_letter(char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

[[noreturn]] void bad_setting(const std::string& name, const std::string& value,
                              const std::string& wanted) {
  raise_failure(DosError::illegal_function_call, name + "=\"" + value + "\" is not " + wanted);
}

}  // namespace

Text node_number_setting(const std::string& value) {
  if (value.empty()) return "1";
  // At most three digits, so std::stoi below can neither throw nor overflow.
  const bool digits_only = value.size() <= 3 && value.find_first_not_of("0123456789") == value.npos;
  // The first digit test rejects "0" and "007"; "256" passes it but fails the range.
  if (!digits_only || value.front() == '0' || std::stoi(value) > 255) {
    bad_setting("QUILMAR_NODE", value, "a node number from 1 to 255");
  }
  return value;
}

Text dorinfo_name_setting(const std::string& value) {
  if (value.empty()) return "dorinfo1.def";
  const std::string_view name = value;
  // The length, 7 + 1 + 4 = 12, is tested first, which keeps name[7] and both substr calls in
  // range.
  const bool family = name.size() == 12 && text_equal_ignoring_case(name.substr(0, 7), "DORINFO") &&
                      (is_letter(name[7]) || is_digit(name[7])) &&
                      text_equal_ignoring_case(name.substr(8), ".DEF");
  if (!family) bad_setting("QUILMAR_DORINFO", value, "a name DORINFO<letter or digit>.DEF");
  return value;
}

}  // namespace quilmar
