// A plan of one failing file call, for tests: the Nth call that changes
// the file system (a file created, written, closed or renamed, a directory
// made, a file removed) fails with a chosen error number instead of being
// made, as if the system had refused it. Every such call of the platform's
// implementations goes through faultFor, which also counts them, so a test
// can learn how many calls a clean run makes and then fail each in turn.
#pragma once

#include <cstdint>

// The calls a plan can fail.
enum class FileCall { Create, Write, Close, Rename, MakeDirectory, Remove };

// Fails the `call`th file-changing call from now on (1 for the next one)
// with `error`, and restarts the count. 0 plans no failure and only
// restarts the count.
void planFault(std::uint64_t call, int error);

// The file-changing calls made since the last planFault, the failed one
// included.
std::uint64_t fileCallsMade();

// Whether the planned failure has happened, and to which kind of call.
bool plannedFaultHappened(FileCall* call = nullptr);

// Counts one call of kind `call`. Returns the error number it is to fail
// with, 0 when it is to be made. For the platform's implementations only.
int faultFor(FileCall call);
