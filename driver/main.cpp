// The tomewright executable. TOMEWRIGHT_WRITES=inline in its environment
// performs every write where it is made, with no writer thread; the tests
// run it both ways.
#include <cstdlib>

#include "driver/program.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, Teardown::LeaveToExit, writesNamed(std::getenv("TOMEWRIGHT_WRITES")));
}
