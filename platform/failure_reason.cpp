// Reasons of failed calls, as the C library words them.
#include "platform/failure_reason.h"

#include <cerrno>
#include <cstring>

namespace {
// Each thread's own: the writer thread's failures are not the reader's.
thread_local std::string lastReason;
}

void rememberErrno() { lastReason = std::strerror(errno); }

void rememberReason(const char* reason) { lastReason = reason; }

void rememberWindowsError(unsigned long code) {
  // The Windows error codes of the failures a run meets most.
  switch (code) {
    case 2:  // ERROR_FILE_NOT_FOUND
    case 3:  // ERROR_PATH_NOT_FOUND
      lastReason = std::strerror(ENOENT);
      return;
    case 5:  // ERROR_ACCESS_DENIED
      lastReason = std::strerror(EACCES);
      return;
    case 112:  // ERROR_DISK_FULL
      lastReason = std::strerror(ENOSPC);
      return;
    case 267:  // ERROR_DIRECTORY
      lastReason = std::strerror(ENOTDIR);
      return;
    default:
      lastReason = "Windows error " + std::to_string(code);
      return;
  }
}

std::string lastFailureReason() { return lastReason.empty() ? std::string("unknown error") : lastReason; }
