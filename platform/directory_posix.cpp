// POSIX directory services.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/directory.h"
#include "platform/failure_reason.h"
#include "platform/relative_path.h"
#include "platform/write_queue.h"

const char kPathSeparator = '/';

const PathRules kPathRules = {'/', false};

bool leadsOutOfFileName(char c) { return c == '/' || c == '\\'; }

bool currentDirectory(std::string& path) {
  path.clear();
  std::string buffer(4096, '\0');
  for (;;) {
    if (getcwd(&buffer[0], buffer.size()) != nullptr) {
      buffer.resize(buffer.find('\0'));
      path = buffer;
      return true;
    }
    if (errno != ERANGE) {
      return false;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
}

bool changeDirectory(const std::string& path) {
  // Queued files are created relative to the current directory.
  awaitQueuedFiles();
  if (chdir(path.c_str()) != 0) {
    rememberErrno();
    return false;
  }
  return true;
}

bool listCurrentDirectory(std::vector<DirectoryEntry>& entries) {
  entries.clear();
  DIR* dir = opendir(".");
  if (dir == nullptr) {
    return false;
  }
  while (struct dirent* entry = readdir(dir)) {
    DirectoryEntry item;
    item.name = entry->d_name;
    switch (entry->d_type) {
      case DT_DIR:
        item.isDirectory = true;
        break;
      case DT_LNK:
      case DT_UNKNOWN: {
        struct stat info;
        item.isDirectory = stat(entry->d_name, &info) == 0 && S_ISDIR(info.st_mode);
        break;
      }
      default:
        item.isDirectory = false;
        break;
    }
    entries.push_back(std::move(item));
  }
  closedir(dir);
  return true;
}

bool directoryIdentity(const std::string& path, DirectoryIdentity& identity) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return false;
  }
  identity.device = static_cast<uint64_t>(info.st_dev);
  identity.inode = static_cast<uint64_t>(info.st_ino);
  return true;
}

bool makeDirectories(const std::string& path) {
  // Queued files are created relative to the current directory.
  awaitQueuedFiles();
  if (path.empty()) {
    return false;
  }
  // Create each prefix that ends before a separator, then the whole path.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') {
      continue;
    }
    std::string prefix = path.substr(0, i);
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      rememberErrno();
      return false;
    }
  }
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    rememberErrno();
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    rememberErrno();
    return false;
  }
  return true;
}
