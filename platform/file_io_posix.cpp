// POSIX file calls.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/fault_plan.h"
#include "platform/file_io.h"

const char kLineEnd[] = "\n";

namespace {

// Set when standard output was closed at the start and the null device took
// its place.
bool standardOutputMissing = false;

// Waits until `fd` takes more bytes (or reports the error its next write
// will give). Returns false when waiting itself failed.
bool waitUntilWritable(int fd) {
  struct pollfd target = {fd, POLLOUT, 0};
  for (;;) {
    int ready = poll(&target, 1, -1);
    if (ready > 0) {
      return true;
    }
    if (ready < 0 && errno != EINTR) {
      return false;
    }
  }
}

// What a write loop writes to: a file the program made, whose every call
// the fault plan may fail, or standard output, which is never planned but
// may be a full non-blocking pipe to wait on.
enum class WriteTarget { File, StandardOutput };

// Writes all `size` bytes to `fd`, calling again after an interrupted or a
// short write.
Status writeEvery(WriteTarget target, int fd, const char* data, std::size_t size) {
  while (size > 0) {
    if (target == WriteTarget::File) {
      if (int error = faultFor(FileCall::Write)) {
        return Status::fromErrno(error);
      }
    }
    ssize_t count = write(fd, data, size);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      // Standard output may be a non-blocking pipe or terminal shared with
      // another process: a full one is slow, not gone.
      if (target == WriteTarget::StandardOutput && (errno == EAGAIN || errno == EWOULDBLOCK) &&
          waitUntilWritable(fd)) {
        continue;
      }
      return Status::fromErrno(errno);
    }
    if (count == 0) {
      return Status::failure("No data could be written");
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return Status();
}

// The process's file-creation mask, read once before any thread runs: the
// bits a file created with 0666 loses.
const mode_t kCreationMask = [] {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}();

// The run's user and process, which do not change while it runs.
const uid_t kUser = geteuid();
const pid_t kProcess = getpid();

// Numbers the temporary names of this process.
std::atomic<unsigned long> temporaryCount{0};

// The directory part of `name` with its final "/", empty for none.
std::string directoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

int descriptorOf(const DirectoryHandle& directory) {
  return directory.place() != nullptr ? directory.place()->fd : AT_FDCWD;
}

// Removes a file of this run's own making.
void removeFile(int directory, const std::string& path) {
  if (int error = faultFor(FileCall::Remove)) {
    errno = error;
    return;
  }
  unlinkat(directory, path.c_str(), 0);
}

}  // namespace

Status openForReading(const char* name, int& fd, unsigned long long* size, const DirectoryHandle& in) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  fd = openat(descriptorOf(in), name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return Status::fromErrno(errno);
  }
  struct stat info;
  Status status;
  if (fstat(fd, &info) != 0) {
    status = Status::fromErrno(errno);
  } else if (S_ISDIR(info.st_mode)) {
    status = Status::fromErrno(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    status = Status::failure("Not a regular file");
  }
  if (!status.ok()) {
    close(fd);
    fd = -1;
    return status;
  }
  if (size != nullptr) {
    *size = info.st_size > 0 ? static_cast<unsigned long long>(info.st_size) : 0;
  }
  return Status();
}

Status readSome(int fd, char* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  for (;;) {
    ssize_t readCount = read(fd, buffer, size);
    if (readCount >= 0) {
      count = static_cast<std::size_t>(readCount);
      return Status();
    }
    if (errno != EINTR) {
      return Status::fromErrno(errno);
    }
  }
}

Status createForWriting(const char* name, int& fd, const DirectoryHandle& in) {
  const int directory = descriptorOf(in);
  if (int error = faultFor(FileCall::Create)) {
    fd = -1;
    return Status::fromErrno(error);
  }
  // O_NONBLOCK makes a FIFO without a reader fail at once instead of blocking
  // the run; it is cleared again for the writes.
  do {
    fd = openat(directory, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    // The open's words alone leave the reader guessing.
    struct stat info;
    if (error == ENXIO && fstatat(directory, name, &info, 0) == 0 && S_ISFIFO(info.st_mode)) {
      return Status::failure(Status::fromErrno(error).reason() + " (a FIFO with no reader)");
    }
    return Status::fromErrno(error);
  }
  // Of the flags that F_SETFL changes, only O_NONBLOCK was set.
  if (fcntl(fd, F_SETFL, 0) != 0) {
    Status status = Status::fromErrno(errno);
    close(fd);
    fd = -1;
    return status;
  }
  return Status();
}

Status createReplacement(const char* name, int& fd, std::string& temporary, const DirectoryHandle& in) {
  const int directoryFd = descriptorOf(in);
  fd = -1;
  temporary.clear();
  // A name that holds nothing yet is created itself: the file stands for no
  // earlier one, so a failed writing only has to remove it again, and the
  // run is spared a rename per file. Only a name that holds something (a
  // link too, dangling or not) goes on to be examined.
  if (int error = faultFor(FileCall::Create)) {
    return Status::fromErrno(error);
  }
  do {
    fd = openat(directoryFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    temporary = name;
    return Status();
  }
  if (errno != EEXIST) {
    return Status::fromErrno(errno);
  }
  struct stat earlier;
  const bool replacing = fstatat(directoryFd, name, &earlier, AT_SYMLINK_NOFOLLOW) == 0;
  // Anything but a missing name or a regular file is written as it always
  // was: the name is opened itself, and a failure gives the open's reason.
  if ((!replacing && errno != ENOENT) || (replacing && !S_ISREG(earlier.st_mode))) {
    return createForWriting(name, fd, in);
  }
  // A file that could not be truncated is not replaced either. One of the
  // run's own user that its owner may write needs no asking.
  if (replacing && !(earlier.st_uid == kUser && (earlier.st_mode & S_IWUSR) != 0) &&
      faccessat(directoryFd, name, W_OK, AT_EACCESS) != 0) {
    return Status::fromErrno(errno);
  }
  const std::string directory = directoryOf(name);
  const std::string prefix = directory + ".tomewright-" + std::to_string(kProcess) + "-";
  for (;;) {
    std::string candidate = prefix + std::to_string(temporaryCount.fetch_add(1)) + ".tmp";
    if (int error = faultFor(FileCall::Create)) {
      return Status::fromErrno(error);
    }
    do {
      fd = openat(directoryFd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      const int error = errno;
      // A name left by an earlier process of the same number is passed by.
      if (error == EEXIST) {
        continue;
      }
      // A directory that takes no new names still lets its writable files
      // be written, in place.
      const char* where = directory.empty() ? "." : directory.c_str();
      if (replacing && (error == EACCES || error == EPERM || error == EROFS) &&
          faccessat(directoryFd, where, W_OK | X_OK, AT_EACCESS) != 0) {
        return createForWriting(name, fd, in);
      }
      return Status::fromErrno(error);
    }
    temporary = std::move(candidate);
    break;
  }
  const mode_t bits = replacing ? earlier.st_mode & 07777 : 0666 & ~kCreationMask;
  if (bits != (0666 & ~kCreationMask)) {
    int error = faultFor(FileCall::Create);
    if (error == 0 && fchmod(fd, bits) != 0) {
      error = errno;
    }
    if (error != 0) {
      close(fd);
      fd = -1;
      removeFile(directoryFd, temporary);
      temporary.clear();
      return Status::fromErrno(error);
    }
  }
  return Status();
}

Status commitReplacement(const std::string& temporary, const char* name, const DirectoryHandle& in) {
  if (temporary.empty() || temporary == name) {
    return Status();
  }
  int error = faultFor(FileCall::Rename);
  const int directory = descriptorOf(in);
  if (error == 0 && renameat(directory, temporary.c_str(), directory, name) != 0) {
    error = errno;
  }
  if (error != 0) {
    removeFile(directory, temporary);
    return Status::fromErrno(error);
  }
  return Status();
}

void discardReplacement(const std::string& temporary, const DirectoryHandle& in) {
  if (!temporary.empty()) {
    removeFile(descriptorOf(in), temporary);
  }
}

Status writeAll(int fd, const char* data, std::size_t size) {
  return writeEvery(WriteTarget::File, fd, data, size);
}

Status closeFile(int fd) {
  if (close(fd) != 0) {
    return Status::fromErrno(errno);
  }
  return Status();
}

void reserveStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free descriptor is this one, as the lower ones are open.
      open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      if (fd == STDOUT_FILENO) {
        standardOutputMissing = true;
      }
    }
  }
}

void keepRunningWhenWritesFail() {
  // Past a file-size limit a write should fail and be reported, not end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // A console that nobody reads any more (tomewright | head) makes console
  // writes fail; that must not end the run before the documentation is
  // written.
  std::signal(SIGPIPE, SIG_IGN);
}

Status writeStandardOutput(const char* data, std::size_t size) {
  if (standardOutputMissing) {
    return Status::fromErrno(EBADF);
  }
  return writeEvery(WriteTarget::StandardOutput, STDOUT_FILENO, data, size);
}
