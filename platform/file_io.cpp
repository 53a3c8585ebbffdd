// File calls whose logic is the same on every system, built on the
// system's own calls in file_io_posix.cpp or file_io_win32.cpp.
#include "platform/file_io.h"

#include "platform/fault_plan.h"

Status closeWrittenFile(int fd) {
  // The descriptor is closed even when the plan fails the call.
  const int error = faultFor(FileCall::Close);
  const Status closed = closeFile(fd);
  return error != 0 ? Status::fromErrno(error) : closed;
}
