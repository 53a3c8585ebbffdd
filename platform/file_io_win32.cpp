// Windows file calls: Win32 file handles behind C runtime descriptors.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/fault_plan.h"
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

// Numbers the temporary names of this process.
std::atomic<unsigned long> temporaryCount{0};

// The directory part of `name` with its final separator, empty for none.
std::string directoryOf(const std::string& name) {
  const std::size_t separator = name.find_last_of("/\\:");
  return separator == std::string::npos ? std::string() : name.substr(0, separator + 1);
}

// Removes a file of this run's own making.
void removeFile(const std::string& path) {
  if (faultFor(FileCall::Remove) != 0) {
    return;
  }
  DeleteFileA(path.c_str());
}

}  // namespace

Status openForReading(const char* relative, int& fd, unsigned long long* size, const DirectoryHandle& in) {
  const std::string path = in.pathOf(relative);
  const char* name = path.c_str();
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

Status createForWriting(const char* relative, int& fd, const DirectoryHandle& in) {
  const std::string path = in.pathOf(relative);
  const char* name = path.c_str();
  fd = -1;
  if (int error = faultFor(FileCall::Create)) {
    return Status::fromErrno(error);
  }
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return Status::fromWindowsError(GetLastError());
  }
  fd = adopt(handle, _O_WRONLY);
  return fd < 0 ? Status::fromErrno(EMFILE) : Status();
}

Status createReplacement(const char* relative, int& fd, std::string& temporary, const DirectoryHandle& in) {
  const std::string path = in.pathOf(relative);
  const char* name = path.c_str();
  fd = -1;
  temporary.clear();
  // A name that holds nothing yet is created itself: the file stands for no
  // earlier one, so a failed writing only has to remove it again, and the
  // run is spared a rename per file. Only a name that holds something goes
  // on to be examined.
  if (int error = faultFor(FileCall::Create)) {
    return Status::fromErrno(error);
  }
  HANDLE fresh =
      CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fresh != INVALID_HANDLE_VALUE) {
    fd = adopt(fresh, _O_WRONLY);
    if (fd < 0) {
      removeFile(path);
      return Status::fromErrno(EMFILE);
    }
    temporary = relative;
    return Status();
  }
  const DWORD freshError = GetLastError();
  if (freshError != ERROR_FILE_EXISTS && freshError != ERROR_ALREADY_EXISTS &&
      freshError != ERROR_ACCESS_DENIED) {
    return Status::fromWindowsError(freshError);
  }
  const DWORD attributes = GetFileAttributesA(name);
  const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
  // Anything but a missing name or a plain file (a directory, a link, a
  // device) is written as it always was, and fails with that reason.
  if ((!replacing && GetLastError() != ERROR_FILE_NOT_FOUND) ||
      (replacing && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                   FILE_ATTRIBUTE_DEVICE)) != 0)) {
    return createForWriting(relative, fd, in);
  }
  // A read-only file could not be truncated; it is not replaced either.
  if (replacing && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return Status::fromWindowsError(ERROR_ACCESS_DENIED);
  }
  const std::string prefix =
      directoryOf(relative) + ".tomewright-" + std::to_string(GetCurrentProcessId()) + "-";
  for (;;) {
    std::string candidate = prefix + std::to_string(temporaryCount.fetch_add(1)) + ".tmp";
    if (int error = faultFor(FileCall::Create)) {
      return Status::fromErrno(error);
    }
    // The new file takes the attributes of the one it replaces (hidden,
    // not indexed, ...), as truncating it would have kept them.
    const DWORD kept = replacing ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_ARCHIVE)
                                 : 0;
    HANDLE handle = CreateFileA(in.pathOf(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // A name left by an earlier process of the same number is passed by.
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        continue;
      }
      return Status::fromWindowsError(error);
    }
    fd = adopt(handle, _O_WRONLY);
    if (fd < 0) {
      removeFile(in.pathOf(candidate));
      return Status::fromErrno(EMFILE);
    }
    temporary = std::move(candidate);
    return Status();
  }
}

Status commitReplacement(const std::string& relative, const char* name, const DirectoryHandle& in) {
  if (relative.empty() || relative == name) {
    return Status();
  }
  const std::string temporary = in.pathOf(relative);
  if (int error = faultFor(FileCall::Rename)) {
    removeFile(temporary);
    return Status::fromErrno(error);
  }
  if (MoveFileExA(temporary.c_str(), in.pathOf(name).c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
    const DWORD error = GetLastError();
    removeFile(temporary);
    return Status::fromWindowsError(error);
  }
  return Status();
}

void discardReplacement(const std::string& temporary, const DirectoryHandle& in) {
  if (!temporary.empty()) {
    removeFile(in.pathOf(temporary));
  }
}

Status writeAll(int fd, const char* data, std::size_t size) {
  HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return Status::fromErrno(EBADF);
  }
  if (int error = faultFor(FileCall::Write)) {
    return Status::fromErrno(error);
  }
  return writeHandle(handle, data, size);
}

Status closeFile(int fd) {
  if (_close(fd) != 0) {
    return Status::fromErrno(errno);
  }
  return Status();
}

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

Status writeStandardOutput(const char* data, std::size_t size) {
  if (standardOutputMissing) {
    return Status::fromErrno(EBADF);
  }
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return Status::fromErrno(EBADF);
  }
  return writeHandle(handle, data, size);
}
