#include "app/driver.h"

int main(int argc, char** argv) {
  return quilmar::run_quilmar(argc, argv);
}
