#pragma once

#include <string>

namespace quilmar {

// The fixed sequence of the program's steps, run once.
void main_sequence();

// The program on the host: takes over the terminal, runs the main sequence, returns the exit
// status.
int run_quilmar(int argc, char** argv);

// The same on a host that hands over the command tail as one text (DOS, from its PSP): the help
// and version words are the whole tail, blanks around it aside; any other tail is split by the
// DOS rules.
int run_quilmar_on_tail(const std::string& tail);

}  // namespace quilmar
