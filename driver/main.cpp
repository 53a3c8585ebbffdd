// The tomewright executable. Built with TOMEWRIGHT_MAIN_INLINE it is the
// tests' twin that performs every write where it is made, with no thread.
#include "driver/program.h"

#ifdef TOMEWRIGHT_MAIN_INLINE
constexpr Writes kMainWrites = Writes::Inline;
#else
constexpr Writes kMainWrites = kBuildWrites;
#endif

int main(int argc, char** argv) { return runProgram(argc, argv, Teardown::LeaveToExit, kMainWrites); }
