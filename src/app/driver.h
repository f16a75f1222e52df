#pragma once

namespace quilmar {

// The fixed sequence of the program's steps, run once.
void main_sequence();

// The program on the host: takes over the terminal, runs the main sequence, returns the exit
// status.
int run_quilmar(int argc, char** argv);

}  // namespace quilmar
