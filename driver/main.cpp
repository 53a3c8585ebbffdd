// The tomewright executable.
#include "driver/program.h"

int main(int argc, char** argv) { return runProgram(argc, argv, Teardown::LeaveToExit); }
