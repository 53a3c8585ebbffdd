// Outcomes of calls, their reasons as the C library words them.
#include "platform/status.h"

#include <cerrno>
#include <cstring>

Status Status::fromErrno(int error) { return failure(std::strerror(error)); }

Status Status::failure(std::string reason) {
  Status status;
  status.failed_ = true;
  status.reason_ = reason.empty() ? std::string("unknown error") : std::move(reason);
  return status;
}

Status Status::fromWindowsError(unsigned long code) {
  // The Windows error codes of the failures a run meets most.
  switch (code) {
    case 2:  // ERROR_FILE_NOT_FOUND
    case 3:  // ERROR_PATH_NOT_FOUND
      return fromErrno(ENOENT);
    case 5:  // ERROR_ACCESS_DENIED
      return fromErrno(EACCES);
    case 112:  // ERROR_DISK_FULL
      return fromErrno(ENOSPC);
    case 267:  // ERROR_DIRECTORY
      return fromErrno(ENOTDIR);
    default:
      return failure("Windows error " + std::to_string(code));
  }
}
