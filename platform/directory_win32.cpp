// Windows directory services, on the Win32 current-directory and find-file calls.
#include <windows.h>

#include "platform/directory.h"
#include "platform/directory_handle.h"
#include "platform/fault_plan.h"
#include "platform/relative_path.h"

const char kPathSeparator = '\\';

const PathRules kPathRules = {'\\', true};

bool leadsOutOfFileName(char c) { return c == '/' || c == '\\' || c == ':'; }

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Opens the file or directory `path` leads to (links followed) for reading
// its attributes only. Directories need the backup-semantics flag to be
// opened at all.
HANDLE openForAttributes(const char* path) {
  return CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Tells whether the entry `name` of the current directory, a link or
// junction, leads to a directory. A dangling link leads nowhere.
bool linkLeadsToDirectory(const char* name) {
  HANDLE handle = openForAttributes(name);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool isDirectory = GetFileInformationByHandle(handle, &info) != 0 &&
                     (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  return isDirectory;
}

// The length of the part of `path` that names its root and is never
// created: "C:\" or "C:" for a drive, "\\server\share\" for a network
// share, "\" for the root of the current drive, nothing for a relative path.
std::size_t rootLength(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') {
    return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
  }
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // Skip the server and share names and the separators after them.
    std::size_t at = 2;
    for (int part = 0; part < 2; ++part) {
      while (at < path.size() && !isSeparator(path[at])) {
        ++at;
      }
      if (at < path.size()) {
        ++at;
      }
    }
    return at;
  }
  if (!path.empty() && isSeparator(path[0])) {
    return 1;
  }
  return 0;
}

bool isExistingDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

Status currentDirectory(std::string& path) {
  path.clear();
  // The call returns the length without the NUL when the buffer was large
  // enough, otherwise the size it needs (NUL included); the directory may
  // change between two calls, hence the loop.
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), &buffer[0]);
    if (length == 0) {
      return Status::fromWindowsError(GetLastError());
    }
    if (length < buffer.size()) {
      buffer.resize(length);
      path = buffer;
      return Status();
    }
    buffer.assign(length, '\0');
  }
}

Status changeDirectory(const std::string& path) {
  if (SetCurrentDirectoryA(path.c_str()) == 0) {
    return Status::fromWindowsError(GetLastError());
  }
  return Status();
}

Status listCurrentDirectory(std::vector<DirectoryEntry>& entries) { return listDirectory(".", entries); }

Status listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  std::string prefix = path;
  if (!prefix.empty() && !isSeparator(prefix.back())) {
    prefix.push_back('\\');
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // An empty listing (the root of a drive lists no "." or "..") is a
    // listing all the same.
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? Status() : Status::fromWindowsError(error);
  }
  do {
    DirectoryEntry item;
    item.name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      item.isDirectory = linkLeadsToDirectory((prefix + found.cFileName).c_str());
    } else {
      item.isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    entries.push_back(std::move(item));
  } while (FindNextFileA(search, &found) != 0);
  FindClose(search);
  return Status();
}

bool directoryIdentity(const std::string& path, DirectoryIdentity& identity) {
  HANDLE handle = openForAttributes(path.c_str());
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(handle, &info) != 0 &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  if (!ok) {
    return false;
  }
  // The volume serial number and the file index name one directory the way
  // a device and an inode do.
  identity.device = info.dwVolumeSerialNumber;
  identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

Status makeDirectories(const std::string& path) {
  if (path.empty()) {
    return Status::fromWindowsError(ERROR_PATH_NOT_FOUND);
  }
  // Create each prefix that ends before a separator past the root, then the
  // whole path.
  std::size_t root = rootLength(path);
  for (std::size_t i = root + 1; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i])) {
      continue;
    }
    if (isSeparator(path[i - 1])) {
      continue;  // a doubled or trailing separator adds no directory
    }
    std::string prefix = path.substr(0, i);
    // A prefix that exists already may still refuse creation with another
    // error than "already exists" (a protected parent), so look at it.
    if (int error = faultFor(FileCall::MakeDirectory)) {
      return Status::fromErrno(error);
    }
    if (CreateDirectoryA(prefix.c_str(), nullptr) == 0) {
      DWORD error = GetLastError();
      if (!isExistingDirectory(prefix)) {
        return Status::fromWindowsError(error);
      }
    }
  }
  if (!isExistingDirectory(path)) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? Status::fromWindowsError(GetLastError())
                                                 : Status::fromWindowsError(ERROR_DIRECTORY);
  }
  return Status();
}

DirectoryPlace::~DirectoryPlace() = default;

namespace {

// The absolute path of `path` (relative to the current directory, or
// absolute), with its final separator; fails when it cannot be resolved.
Status absolutePathOf(const std::string& path, std::string& absolute) {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), &buffer[0], nullptr);
    if (length == 0) {
      return Status::fromWindowsError(GetLastError());
    }
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.assign(length, '\0');
  }
  if (buffer.empty() || !isSeparator(buffer.back())) {
    buffer.push_back('\\');
  }
  absolute = std::move(buffer);
  return Status();
}

// Fails, as entering it would, when `absolute` is no directory. Its final
// separator is left out (but for a root's), since a file's name followed by
// one names nothing.
Status existingDirectory(std::string absolute) {
  while (absolute.size() > rootLength(absolute) && isSeparator(absolute.back())) {
    absolute.pop_back();
  }
  const DWORD attributes = GetFileAttributesA(absolute.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return Status::fromWindowsError(GetLastError());
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return Status::fromWindowsError(ERROR_DIRECTORY);
  }
  return Status();
}

}  // namespace

Status DirectoryHandle::open(const std::string& path) {
  auto place = std::make_shared<DirectoryPlace>();
  Status resolved = absolutePathOf(path, place->absolute);
  if (!resolved.ok()) {
    return resolved;
  }
  Status found = existingDirectory(place->absolute);
  if (!found.ok()) {
    return found;
  }
  place_ = std::move(place);
  return Status();
}

Status DirectoryHandle::openMade(const DirectoryHandle& parent, const std::string& name) {
  const std::string path = parent.pathOf(name);
  if (int error = faultFor(FileCall::MakeDirectory)) {
    return Status::fromErrno(error);
  }
  if (CreateDirectoryA(path.c_str(), nullptr) == 0) {
    const DWORD error = GetLastError();
    if (!isExistingDirectory(path)) {
      return Status::fromWindowsError(error);
    }
  }
  auto place = std::make_shared<DirectoryPlace>();
  Status resolved = absolutePathOf(path, place->absolute);
  if (!resolved.ok()) {
    return resolved;
  }
  place->shown = parent.shownPrefix() + name + kPathSeparator;
  place_ = std::move(place);
  return Status();
}
