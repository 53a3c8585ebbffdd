// POSIX directory services.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/directory.h"
#include "platform/directory_handle.h"
#include "platform/fault_plan.h"
#include "platform/relative_path.h"

// Wraps the POSIX directory calls, turning their failures into a Status or false, and opens the
// directories that files are named relative to. An open handle holds a descriptor, which stays
// with its directory when the current one changes. Each making of a directory asks the fault plan
// first, so a planned failure skips the real call. A handle takes its new place only after the
// last step that can fail; until then a local shared pointer owns the descriptor and closes it on
// an early return.
const char kPathSeparator = '/';

const PathRules kPathRules = {'/', false};

bool leadsOutOfFileName(char c) { return c == '/' || c == '\\'; }

Status currentDirectory(std::string& path) {
  path.clear();
  std::string buffer(4096, '\0');
  for (;;) {
    if (getcwd(&buffer[0], buffer.size()) != nullptr) {
      // getcwd ends the path with a NUL inside the larger buffer, so the padding after it is cut
      // off.
      buffer.resize(buffer.find('\0'));
      path = buffer;
      return Status();
    }
    if (errno != ERANGE) {
      return Status::fromErrno(errno);
    }
    // ERANGE means the buffer was too small: it doubles, from 4096 to 8192 bytes at first, and the
    // call is repeated.
    buffer.assign(buffer.size() * 2, '\0');
  }
}

Status changeDirectory(const std::string& path) {
  if (chdir(path.c_str()) != 0) {
    return Status::fromErrno(errno);
  }
  return Status();
}

Status listCurrentDirectory(std::vector<DirectoryEntry>& entries) { return listDirectory(".", entries); }

Status listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) {
    return Status::fromErrno(errno);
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
        // Seen from the listed directory, as a walk inside it would see it.
        struct stat info;
        // Flag 0 follows links, so a link to a directory counts as one, and a failed lookup gives
        // false.
        item.isDirectory = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        break;
      }
      default:
        item.isDirectory = false;
        break;
    }
    entries.push_back(std::move(item));
  }
  closedir(dir);
  return Status();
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

Status makeDirectories(const std::string& path) {
  if (path.empty()) {
    return Status::fromErrno(ENOENT);
  }
  // Create each prefix that ends before a separator, then the whole path.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    // "a/b" makes "a" at i = 1 and "a/b" at i = 3. Starting at 1 keeps the empty prefix before a
    // leading "/" from being tried.
    if (i < path.size() && path[i] != '/') {
      continue;
    }
    std::string prefix = path.substr(0, i);
    if (int error = faultFor(FileCall::MakeDirectory)) {
      return Status::fromErrno(error);
    }
    // EEXIST is passed over even if a file has the name: midway, the next mkdir then fails with
    // ENOTDIR; at the end, the check after the loop reports it.
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      return Status::fromErrno(errno);
    }
  }
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    return Status::fromErrno(errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    return Status::fromErrno(ENOTDIR);
  }
  return Status();
}

namespace {

// A descriptor that only names a directory for the *at calls, which needs
// neither read nor search permission of its own.
#ifdef O_PATH
constexpr int kDirectoryOnly = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirectoryOnly = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// AT_FDCWD makes the *at calls resolve names from the current directory at the time of each call,
// as a default handle promises.
int descriptorOf(const DirectoryHandle& directory) {
  return directory.place() != nullptr ? directory.place()->fd : AT_FDCWD;
}

// Opens `name` in `parent` as a directory.
Status openDirectory(int parent, const char* name, int& fd) {
  do {
    fd = openat(parent, name, kDirectoryOnly);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? Status::fromErrno(errno) : Status();
}

}  // namespace

DirectoryPlace::~DirectoryPlace() {
  if (fd >= 0) {
    close(fd);
  }
}

Status DirectoryHandle::open(const std::string& path) {
  auto place = std::make_shared<DirectoryPlace>();
  Status opened = openDirectory(AT_FDCWD, path.c_str(), place->fd);
  if (!opened.ok()) {
    return opened;
  }
  // Entering it would need search permission, which looking up "." in it
  // asks for too.
  struct stat info;
  if (fstatat(place->fd, ".", &info, 0) != 0) {
    return Status::fromErrno(errno);
  }
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) {
    place->absolute = resolved;
    // realpath gives no final slash except for the root itself, which must not get a second one.
    if (place->absolute.back() != '/') {
      place->absolute.push_back('/');
    }
  }
  place_ = std::move(place);
  return Status();
}

Status DirectoryHandle::openMade(const DirectoryHandle& parent, const std::string& name) {
  const int within = descriptorOf(parent);
  if (int error = faultFor(FileCall::MakeDirectory)) {
    return Status::fromErrno(error);
  }
  // A directory already there is used as it is; a file of that name passes here but is refused by
  // O_DIRECTORY in the opening below.
  if (mkdirat(within, name.c_str(), 0777) != 0 && errno != EEXIST) {
    return Status::fromErrno(errno);
  }
  auto place = std::make_shared<DirectoryPlace>();
  Status opened = openDirectory(within, name.c_str(), place->fd);
  if (!opened.ok()) {
    return opened;
  }
  const std::string parentPath = parent.absolutePath();
  // Parent "/srv/doc/" and name "site" give "/srv/doc/site/". An unknown parent path stays empty,
  // since "site/" alone would pass for a relative path.
  place->absolute = parentPath.empty() ? std::string() : parentPath + name + kPathSeparator;
  place->shown = parent.shownPrefix() + name + kPathSeparator;
  place_ = std::move(place);
  return Status();
}
