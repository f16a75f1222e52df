/*
 * Passes either form of command line to the driver and returns its status.
 */
#include "app/driver.h"
#include "host/program_entry.h"

int main(int argc, char** argv) {
  return quilmar::run_quilmar(argc, argv);
}

int quilmar::program_main_on_tail(const std::string& tail) {
  return run_quilmar_on_tail(tail);
}
