// Windows file calls: Win32 file handles behind C runtime descriptors.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>

#include "platform/file_io.h"
#include "platform/write_queue.h"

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

Status writeHandle(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD chunk = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
    DWORD written = 0;
    if (WriteFile(handle, data, chunk, &written, nullptr) == 0) {
      return Status::fromWindowsError(GetLastError());
    }
    if (written == 0) {
      return Status::failure("No data could be written");
    }
    data += written;
    size -= written;
  }
  return Status();
}

}  // namespace

Status openForReading(const char* name, int& fd, unsigned long long* size) {
  // A file the run writes is read only once its queued writes are done.
  awaitQueuedFiles();
  fd = -1;
  // Opening a disk file, a pipe or a device returns at once; only a disk
  // file that is not a directory is kept. Directories cannot be opened
  // without the backup-semantics flag, so they fail here already.
  HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return Status::fromWindowsError(GetLastError());
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &info) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    return Status::failure("Not a regular file");
  }
  if (size != nullptr) {
    *size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  }
  fd = adopt(handle, _O_RDONLY);
  return fd < 0 ? Status::fromErrno(EMFILE) : Status();
}

Status readSome(int fd, char* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return Status::fromErrno(EBADF);
  }
  DWORD chunk = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
  DWORD read = 0;
  if (ReadFile(handle, buffer, chunk, &read, nullptr) == 0) {
    // A pipe whose writer has gone reports its end as an error.
    DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) {
      return Status();
    }
    return Status::fromWindowsError(error);
  }
  count = read;
  return Status();
}

Status createForWriting(const char* name, int& fd) {
  fd = -1;
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return Status::fromWindowsError(GetLastError());
  }
  fd = adopt(handle, _O_WRONLY);
  return fd < 0 ? Status::fromErrno(EMFILE) : Status();
}

Status writeAll(int fd, const char* data, std::size_t size) {
  HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return Status::fromErrno(EBADF);
  }
  return writeHandle(handle, data, size);
}

Status closeFile(int fd) {
  if (_close(fd) != 0) {
    return Status::fromErrno(errno);
  }
  return Status();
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

void keepRunningWhenWritesFail() {
  // Windows ends no process for a failed write: the call reports it.
}

bool writeStandardOutput(const char* data, std::size_t size) {
  if (standardOutputMissing) {
    return false;
  }
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && writeHandle(handle, data, size).ok();
}
