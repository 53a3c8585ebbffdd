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

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/fault_plan.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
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
  EXPECT_EQ(opened.reason(), "Not a regular file");
  EXPECT_EQ(created.reason(), "No such device or address (a FIFO with no reader)");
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
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int fd = -1;
  EXPECT_TRUE(
      finishesWithoutWaitingOn(fifo, FifoEnd::Writing, [&] { (void)createForWriting(fifo.c_str(), fd); }));
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(writeAll(fd, "page", 4).ok());
  EXPECT_TRUE(closeFile(fd).ok());
  char bytes[16];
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
  Status toReader = Status::failure("not tried");
  Status toFullDevice;
  Status toClosedPipe;
  {
    StandardOutputRedirect redirect(ends[1]);
    toReader = writeStandardOutput("line\n", 5);
  }
  char bytes[16];
  EXPECT_EQ(read(ends[0], bytes, sizeof bytes), 5);
  close(ends[0]);
  {
    StandardOutputRedirect redirect(ends[1]);
    toClosedPipe = writeStandardOutput("line\n", 5);
  }
  close(ends[1]);
  if (full >= 0) {
    StandardOutputRedirect redirect(full);
    toFullDevice = writeStandardOutput("line\n", 5);
  }
  EXPECT_TRUE(toReader.ok());
  EXPECT_EQ(toClosedPipe.reason(), "Broken pipe");
  if (full >= 0) {
    EXPECT_EQ(toFullDevice.reason(), "No space left on device");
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

// The names in `directory`, sorted.
std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileIo, ReplacementTakesTheNameOnlyWhenCommitted) {
  ScopedTempDir scratch;
  const std::string path = scratch / "out.txt";
  writeFile(path, "earlier");
  int fd = -1;
  std::string temporary;
  ASSERT_TRUE(createReplacement(path.c_str(), fd, temporary).ok());
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(temporary.empty());
  EXPECT_TRUE(writeAll(fd, "new", 3).ok());
  EXPECT_TRUE(closeWrittenFile(fd).ok());
  // Until then the earlier file stands, beside its replacement.
  EXPECT_EQ(readFile(path), "earlier");
  EXPECT_EQ(namesIn(scratch.path()).size(), 2u);
  EXPECT_TRUE(commitReplacement(temporary, path.c_str()).ok());
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"out.txt"});

  // A discarded one leaves the earlier file and nothing else.
  ASSERT_TRUE(createReplacement(path.c_str(), fd, temporary).ok());
  EXPECT_TRUE(writeAll(fd, "half", 4).ok());
  EXPECT_TRUE(closeWrittenFile(fd).ok());
  discardReplacement(temporary);
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"out.txt"});
}

TEST(FileIo, AMissingNameIsCreatedItselfAndRemovedWhenDiscarded) {
  ScopedTempDir scratch;
  const std::string path = scratch / "fresh.txt";
  int fd = -1;
  std::string temporary;
  ASSERT_TRUE(createReplacement(path.c_str(), fd, temporary).ok());
  ASSERT_GE(fd, 0);
  EXPECT_EQ(temporary, path);
  EXPECT_TRUE(writeAll(fd, "new", 3).ok());
  EXPECT_TRUE(closeWrittenFile(fd).ok());
  EXPECT_TRUE(commitReplacement(temporary, path.c_str()).ok());
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"fresh.txt"});

  // A discarded one leaves nothing: there was no earlier file to keep.
  const std::string other = scratch / "other.txt";
  ASSERT_TRUE(createReplacement(other.c_str(), fd, temporary).ok());
  EXPECT_TRUE(writeAll(fd, "half", 4).ok());
  EXPECT_TRUE(closeWrittenFile(fd).ok());
  discardReplacement(temporary);
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"fresh.txt"});
}

// Every failing call of one file, in turn: the earlier file stays whole,
// the reason is the planned one, and no temporary file is left.
TEST(FileIo, OutputFileThatFailsAtAnyCallKeepsTheEarlierFile) {
  ScopedTempDir scratch;
  const std::string path = scratch / "page.html";
  std::string errors;
  setStandardErrorSink(&errors);
  std::uint64_t calls = 0;
  for (std::uint64_t failing = 0; failing == 0 || failing <= calls; ++failing) {
    SCOPED_TRACE("failing call " + std::to_string(failing));
    writeFile(path, "earlier");
    errors.clear();
    planFault(failing, failing == 0 ? 0 : ENOSPC);
    const std::uint64_t mark = outputFilesOpened();
    OutputFile out;
    out.open(path);
    // A first run long enough to go to the file before the close, then a
    // last line that goes at the close.
    const std::string run(kWriteRunBytes, 'x');
    out.write(run);
    out.newline();
    out.write("line two");
    out.newline();
    out.close();
    const bool written = !outputFilesFailedSince(mark);
    if (failing == 0) {
      calls = fileCallsMade();
      EXPECT_TRUE(written);
      EXPECT_EQ(readFile(path), run + kLineEnd + "line two" + kLineEnd);
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_TRUE(plannedFaultHappened());
      EXPECT_FALSE(written);
      EXPECT_EQ(readFile(path), "earlier");
      EXPECT_NE(errors.find(path + ": No space left on device\n"), std::string::npos) << errors;
    }
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"page.html"});
  }
  planFault(0, 0);
  clearOutputFailures();
  setStandardErrorSink(nullptr);
  // The create of the name itself (which finds the earlier file), the
  // create of its replacement, two writes, close and rename.
  EXPECT_EQ(calls, 6u);
}

// Lines gather into runs of kWriteRunBytes, each in one write, and the
// rest goes at the close: a page of many short lines takes one write.
TEST(FileIo, OutputFileWritesItsTextInRunsOfAtLeastTheRunSize) {
  struct Case {
    std::size_t lines;
    std::size_t lineBytes;
    std::uint64_t writes;
  };
  const Case cases[] = {
      {0, 0, 0}, {1, 10, 1}, {200, 40, 1}, {3, kWriteRunBytes, 3}, {5, kWriteRunBytes / 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines of " + std::to_string(c.lineBytes));
    ScopedTempDir scratch;
    const std::string path = scratch / "page.html";
    planFault(0, 0);
    const std::uint64_t mark = outputFilesOpened();
    OutputFile out;
    out.open(path);
    std::string expected;
    for (std::size_t i = 0; i < c.lines; ++i) {
      const std::string line(c.lineBytes, 'a');
      out.write(line);
      out.newline();
      expected += line + kLineEnd;
    }
    out.close();
    EXPECT_FALSE(outputFilesFailedSince(mark));
    // The creation of the fresh name, the writes and the close.
    EXPECT_EQ(fileCallsMade(), 1 + c.writes + 1);
    EXPECT_EQ(readFile(path), expected);
  }
}

#ifndef _WIN32
TEST(FileIo, ReplacementKeepsTheEarlierPermissionBits) {
  ScopedTempDir scratch;
  const std::string path = scratch / "tags";
  for (mode_t bits : {0600, 0640, 0755, 0604}) {
    writeFile(path, "earlier");
    ASSERT_EQ(chmod(path.c_str(), bits), 0);
    const std::uint64_t mark = outputFilesOpened();
    OutputFile out;
    out.open(path);
    out.write("new");
    out.close();
    ASSERT_FALSE(outputFilesFailedSince(mark));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, bits);
    EXPECT_EQ(readFile(path), "new");
  }
}

// What is not a regular file is written through its name, as before: a link
// leads the bytes to its target and stays a link.
TEST(FileIo, LinkIsWrittenThroughNotReplaced) {
  ScopedTempDir scratch;
  const std::string target = scratch / "target.txt";
  const std::string link = scratch / "link.txt";
  writeFile(target, "earlier");
  ASSERT_EQ(symlink("target.txt", link.c_str()), 0);
  int fd = -1;
  std::string temporary;
  ASSERT_TRUE(createReplacement(link.c_str(), fd, temporary).ok());
  EXPECT_TRUE(temporary.empty());
  EXPECT_TRUE(writeAll(fd, "new", 3).ok());
  EXPECT_TRUE(closeWrittenFile(fd).ok());
  EXPECT_TRUE(commitReplacement(temporary, link.c_str()).ok());
  EXPECT_EQ(readFile(target), "new");
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}
#endif

}  // namespace
