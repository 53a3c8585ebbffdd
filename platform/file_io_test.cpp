// File calls on special files: nothing may block the run.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

#include "tests/support/test_util.h"

namespace {

#ifndef _WIN32
// FIFOs exist only on POSIX systems.
TEST(FileIo, FifoIsNeitherOpenedForReadingNorCreatedForWriting) {
  ScopedTempDir scratch;
  std::string fifo = scratch / "page.html";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // Both calls return at once although no other end of the FIFO is open.
  int reading = -2;
  int writing = -2;
  Status opened;
  Status created;
  EXPECT_TRUE(finishesWithoutWaitingOn(fifo, FifoEnd::Reading,
                                       [&] { opened = openForReading(fifo.c_str(), reading); }));
  EXPECT_TRUE(finishesWithoutWaitingOn(fifo, FifoEnd::Writing,
                                       [&] { created = createForWriting(fifo.c_str(), writing); }));
  EXPECT_EQ(reading, -1);
  EXPECT_EQ(writing, -1);
  // The open for reading succeeds without blocking, and the check of the file type then refuses
  // the FIFO.
  EXPECT_EQ(opened.reason(), "Not a regular file");
  // This is the C library's text for ENXIO, which a non-blocking open for writing gives when a
  // FIFO has no reader.
  EXPECT_EQ(created.reason(), "No such device or address");
  // Both are -1 when the test passes; a descriptor opened against expectation is closed here.
  for (int fd : {reading, writing}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

// With a reader at the other end the FIFO is created like a file and takes
// the bytes written to it.
TEST(FileIo, FifoWithAReaderIsCreatedForWriting) {
  ScopedTempDir scratch;
  std::string fifo = scratch / "page.html";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // O_NONBLOCK lets this end open before there is a writer. It must be open first, or
  // createForWriting would fail.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int fd = -1;
  EXPECT_TRUE(finishesWithoutWaitingOn(fifo, FifoEnd::Writing, [&] { createForWriting(fifo.c_str(), fd); }));
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(writeAll(fd, "page", 4).ok());
  EXPECT_TRUE(closeFile(fd).ok());
  char bytes[16];
  // Up to 16 bytes are asked for, but read returns the 4 that are in the FIFO.
  EXPECT_EQ(read(reader, bytes, sizeof bytes), 4);
  EXPECT_EQ(std::string(bytes, 4), "page");
  close(reader);
}

// Points standard output at another descriptor while it lives, with
// SIGPIPE ignored as the program ignores it.
class StandardOutputRedirect {
 public:
  explicit StandardOutputRedirect(int target) {
    // Text still buffered in stdout would otherwise be flushed into the target later.
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    dup2(target, STDOUT_FILENO);
    // With the default action, writing to a pipe without a reader would end the test process
    // instead of returning an error.
    previousPipeAction_ = signal(SIGPIPE, SIG_IGN);
  }
  ~StandardOutputRedirect() {
    // Standard output is restored from the saved duplicate before that duplicate is closed.
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    signal(SIGPIPE, previousPipeAction_);
  }
  // A copy would restore standard output and close saved_ a second time.
  StandardOutputRedirect(const StandardOutputRedirect&) = delete;
  StandardOutputRedirect& operator=(const StandardOutputRedirect&) = delete;

 private:
  int saved_;
  void (*previousPipeAction_)(int);
};

TEST(FileIo, StandardOutputTellsWhetherItsBytesArrived) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  int full = open("/dev/full", O_WRONLY);
  // Each result starts as the opposite of what is expected, so a value that was never set fails
  // its check.
  bool toReader = false;
  bool toFullDevice = true;
  bool toClosedPipe = true;
  {
    // The redirect lives only in this block, so the checks at the end print their messages to the
    // real standard output.
    StandardOutputRedirect redirect(ends[1]);
    toReader = writeStandardOutput("line\n", 5);
  }
  char bytes[16];
  EXPECT_EQ(read(ends[0], bytes, sizeof bytes), 5);
  // Closing the only reading end makes the next write to the pipe fail with EPIPE.
  close(ends[0]);
  {
    StandardOutputRedirect redirect(ends[1]);
    toClosedPipe = writeStandardOutput("line\n", 5);
  }
  close(ends[1]);
  // Where /dev/full cannot be opened, this part is left out; where it can, writes to it fail as on
  // a full device.
  if (full >= 0) {
    StandardOutputRedirect redirect(full);
    toFullDevice = writeStandardOutput("line\n", 5);
  }
  EXPECT_TRUE(toReader);
  EXPECT_FALSE(toClosedPipe);
  if (full >= 0) {
    EXPECT_FALSE(toFullDevice);
    close(full);
  }
}

#endif

TEST(FileIo, DirectoryIsNotARegularFileToRead) {
  ScopedTempDir scratch;
  int reading = -2;
  int writing = -2;
  // POSIX lets a directory be opened for reading, so openForReading has to refuse it by its type;
  // creating over it fails in the open itself.
  EXPECT_FALSE(openForReading(scratch.path().c_str(), reading).ok());
  EXPECT_FALSE(createForWriting(scratch.path().c_str(), writing).ok());
  EXPECT_EQ(reading, -1);
  EXPECT_EQ(writing, -1);
#ifndef _WIN32
  EXPECT_EQ(openForReading(scratch.path().c_str(), reading).reason(), "Is a directory");
#endif
}

TEST(FileIo, CreatedFileIsTruncatedAndWritable) {
  ScopedTempDir scratch;
  std::string path = scratch / "out.txt";
  // The old content is longer than the new, so leftovers would show: without truncation the file
  // would read "newer and longer content".
  writeFile(path, "older and longer content");
  int fd = -1;
  EXPECT_TRUE(createForWriting(path.c_str(), fd).ok());
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(writeAll(fd, "new", 3).ok());
  EXPECT_TRUE(closeFile(fd).ok());
  EXPECT_EQ(readFile(path), "new");
}

}  // namespace
