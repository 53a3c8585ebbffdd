// Windows file calls: Win32 file handles behind C runtime descriptors.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "platform/failure_reason.h"
#include "platform/file_io.h"

// The program writes each line end itself, so files are written in binary
// and hold exactly these bytes.
const char kLineEnd[] = "\r\n";

namespace {

// The most one ReadFile or WriteFile call is asked to move.
constexpr std::size_t kMaxTransfer = 1u << 30;

// Set when the process started without a standard output handle and the
// null device took its place.
bool standardOutputMissing = false;

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Gives `handle` a descriptor, which then owns it; closes the handle and
// returns -1 when no descriptor is free.
int adopt(HANDLE handle, int flags) {
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
  }
  return fd;
}

bool writeHandle(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD chunk = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
    DWORD written = 0;
    if (WriteFile(handle, data, chunk, &written, nullptr) == 0 || written == 0) {
      rememberWindowsError(GetLastError());
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

int openForReading(const char* name, unsigned long long* size) {
  // Opening a disk file, a pipe or a device returns at once; only a disk
  // file that is not a directory is kept. Directories cannot be opened
  // without the backup-semantics flag, so they fail here already.
  HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    rememberWindowsError(GetLastError());
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &info) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    rememberReason("Not a regular file");
    CloseHandle(handle);
    return -1;
  }
  if (size != nullptr) {
    *size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  }
  return adopt(handle, _O_RDONLY);
}

long readSome(int fd, char* buffer, std::size_t size) {
  HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return -1;
  }
  DWORD chunk = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
  DWORD count = 0;
  if (ReadFile(handle, buffer, chunk, &count, nullptr) == 0) {
    // A pipe whose writer has gone reports its end as an error.
    DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) {
      return 0;
    }
    rememberWindowsError(error);
    return -1;
  }
  return static_cast<long>(count);
}

int createForWriting(const char* name) {
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    rememberWindowsError(GetLastError());
    return -1;
  }
  return adopt(handle, _O_WRONLY);
}

bool writeAll(int fd, const char* data, std::size_t size) {
  HANDLE handle = handleOf(fd);
  return handle != INVALID_HANDLE_VALUE && writeHandle(handle, data, size);
}

bool closeFile(int fd) {
  if (_close(fd) != 0) {
    rememberErrno();
    return false;
  }
  return true;
}

void prepareWriterThread() {}

void reserveStandardStreams() {
  // Console lines go to the standard output handle itself, never to a
  // descriptor a later file could take; a missing handle gets the null
  // device all the same, so that every standard stream leads somewhere.
  const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (DWORD stream : streams) {
    HANDLE handle = GetStdHandle(stream);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      continue;
    }
    DWORD access = stream == STD_INPUT_HANDLE ? GENERIC_READ : GENERIC_WRITE;
    HANDLE null =
        CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (null != INVALID_HANDLE_VALUE) {
      SetStdHandle(stream, null);
    }
    if (stream == STD_OUTPUT_HANDLE) {
      standardOutputMissing = true;
    }
  }
}

bool writeStandardOutput(const char* data, std::size_t size) {
  if (standardOutputMissing) {
    return false;
  }
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && writeHandle(handle, data, size);
}
