// Standard error on POSIX: descriptor 2.
#include <unistd.h>

#include <cerrno>

#include "platform/standard_error.h"

// Advances past what each write accepted and retries one interrupted by a signal; another error or
// a zero count drops the rest.
void writeStandardError(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t count = write(STDERR_FILENO, data, size);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
}
