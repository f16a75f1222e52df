#include "host/terminal_and_card_hosts/hidden_temporary_name.h"

namespace quilmar {

std::string hidden_temporary_name(std::string_view name, unsigned long process_id,
                                  unsigned attempt) {
  // std::to_string, not printf: a conversion need not bring in the C library's formatter.
  std::string temporary = ".";
  temporary.append(name).append(".").append(std::to_string(process_id)).append(".");
  return temporary.append(std::to_string(attempt));
}

}  // namespace quilmar
