#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quilmar {

// What the program prints instead of running when its command line is a single word that
// asks for help (--help, -h, -?, /?) or for its version (--version, -V), each in any letter
// case (so -v is the version too); nothing for any other command line.
std::optional<std::string> informational_answer(const std::vector<std::string>& arguments);

}  // namespace quilmar
