#pragma once

#include <string>
#include <string_view>

namespace quilmar {

// The hidden name a file is written under beside `name` before it takes that name's place,
// ".NAME.PID.ATTEMPT": the leading dot keeps it out of every DOS name look-up, the process and
// the attempt keep it apart from any other run's.
std::string hidden_temporary_name(std::string_view name, unsigned long process_id,
                                  unsigned attempt);

}  // namespace quilmar
