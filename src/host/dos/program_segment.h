#pragma once

#include <string>
#include <vector>

// What DOS hands the program in its program segment prefix (PSP).
namespace quilmar::dos {

// The command tail as DOS stores it at PSP:81h: at most 126 characters, up to its carriage
// return.
std::string command_tail();

// The environment's NAME=VALUE entries (the block at the segment in PSP:2Ch), copied into the
// data segment.
std::vector<std::string> environment_entries();

}  // namespace quilmar::dos
