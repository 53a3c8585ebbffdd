// File calls on special files: nothing may block the run.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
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
  EXPECT_EQ(openForReading(fifo.c_str()), -1);
  EXPECT_EQ(createForWriting(fifo.c_str()), -1);
}

#endif

TEST(FileIo, DirectoryIsNotARegularFileToRead) {
  ScopedTempDir scratch;
  EXPECT_EQ(openForReading(scratch.path().c_str()), -1);
  EXPECT_EQ(createForWriting(scratch.path().c_str()), -1);
}

TEST(FileIo, CreatedFileIsTruncatedAndWritable) {
  ScopedTempDir scratch;
  std::string path = scratch / "out.txt";
  writeFile(path, "older and longer content");
  int fd = createForWriting(path.c_str());
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(writeAll(fd, "new", 3));
  EXPECT_TRUE(closeFile(fd));
  EXPECT_EQ(readFile(path), "new");
}

}  // namespace
