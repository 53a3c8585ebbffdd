// POSIX examination and removal of files and links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault_plan.h"
#include "platform/file_removal.h"

namespace {

// Gives the descriptor that fstatat and unlinkat resolve a relative path against: the handle's
// own, or AT_FDCWD, the current directory, when the handle has no place. It stays the handle's, so
// callers must not close it.
int descriptorOf(const DirectoryHandle& directory) {
  return directory.place() != nullptr ? directory.place()->fd : AT_FDCWD;
}

}  // namespace

bool examinePath(const std::string& path, PathFacts& facts, const DirectoryHandle& in) {
  struct stat info;
  // A failure leaves `facts` untouched and the reason in errno, which removeFileOrLink reads
  // straight after; a call added between the two could overwrite it.
  if (fstatat(descriptorOf(in), path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  facts.kind = S_ISREG(info.st_mode)   ? PathKind::File
               : S_ISLNK(info.st_mode) ? PathKind::Link
               : S_ISDIR(info.st_mode) ? PathKind::Directory
                                       : PathKind::Other;
  facts.device = static_cast<uint64_t>(info.st_dev);
  facts.file = static_cast<uint64_t>(info.st_ino);
  return true;
}

Status removeFileOrLink(const std::string& path, const DirectoryHandle& in) {
  PathFacts facts;
  if (!examinePath(path, facts, in)) {
    return Status::fromErrno(errno);
  }
  if (facts.kind != PathKind::File && facts.kind != PathKind::Link) {
    // A directory gives EISDIR; a FIFO, socket or device, examined as Other, gives EINVAL.
    return Status::fromErrno(facts.kind == PathKind::Directory ? EISDIR : EINVAL);
  }
  // unlinkat without AT_REMOVEDIR removes a link itself and never a
  // directory.
  if (int error = faultFor(FileCall::Remove)) {
    // A planned fault returns before unlinkat, so the entry stays in place.
    return Status::fromErrno(error);
  }
  if (unlinkat(descriptorOf(in), path.c_str(), 0) != 0) {
    return Status::fromErrno(errno);
  }
  return Status();
}
