// POSIX examination and removal of files and links.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault_plan.h"
#include "platform/file_removal.h"
#include "platform/write_queue.h"

bool examinePath(const std::string& path, PathFacts& facts) {
  // The queued files go first: this may be one of them, or beside them.
  awaitQueuedFiles();
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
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

Status removeFileOrLink(const std::string& path) {
  // The queued files go first: this may be one of them, or beside them.
  awaitQueuedFiles();
  PathFacts facts;
  if (!examinePath(path, facts)) {
    return Status::fromErrno(errno);
  }
  if (facts.kind != PathKind::File && facts.kind != PathKind::Link) {
    return Status::fromErrno(facts.kind == PathKind::Directory ? EISDIR : EINVAL);
  }
  // unlink removes a link itself and never a directory.
  if (int error = faultFor(FileCall::Remove)) {
    return Status::fromErrno(error);
  }
  if (unlink(path.c_str()) != 0) {
    return Status::fromErrno(errno);
  }
  return Status();
}
