// Standard error on Windows: the standard error handle.
#include <windows.h>

#include "platform/standard_error.h"

// Drops the text when the process has no usable handle; otherwise advances by what each WriteFile
// took until done, failed or without progress.
void writeStandardError(const char* data, std::size_t size) {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return;
  }
  while (size > 0) {
    DWORD written = 0;
    if (WriteFile(handle, data, static_cast<DWORD>(size), &written, nullptr) == 0 || written == 0) {
      return;
    }
    data += written;
    size -= written;
  }
}
