// The read-ahead reader on scratch trees.
#include "scanner/read_ahead.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

// The chosen files of one directory in the order the platform lists them,
// as the walk meets them.
std::vector<std::string> chosenFilesOf(const std::string& directory) {
  std::vector<DirectoryEntry> entries;
  EXPECT_TRUE(listDirectory(directory, entries).ok());
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) {
    if (!entry.isDirectory && entry.name[0] != '.' &&
        (entry.name.size() > 3 && entry.name.substr(entry.name.size() - 3) == ".cc")) {
      names.push_back(platformPath(directory + "/" + entry.name));
    }
  }
  return names;
}

std::string contentOf(int index, std::size_t size) {
  std::string text = "// file " + std::to_string(index) + "\n";
  while (text.size() < size) {
    text += "ConsoleFunction(f" + std::to_string(index) + ", void, 1, 1, \"u\")\n";
  }
  text.resize(size);
  return text;
}

TEST(ReadAhead, GivesEveryFileWholeInTheWalksOrderOverRecycledBatches) {
  ScopedTempDir dir;
  // One directory: its files in listing order; enough bytes for every batch
  // to be filled and given back several times.
  const std::size_t size = ReadAhead::kBatchBytes / 3 + 5;
  const int count = static_cast<int>(3 * ReadAhead::kBatches + 2);
  std::vector<std::string> expected(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    writeFile(dir / ("f" + std::to_string(i) + ".cc"), contentOf(i, size + static_cast<std::size_t>(i)));
  }
  writeFile(dir / "empty.cc", "");
  writeFile(dir / "notes.txt", "not chosen");
  writeFile(dir / ".hidden.cc", "passed over");
  std::vector<std::string> order = chosenFilesOf(dir.path());
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count) + 1);
  {
    ReadAhead ahead(platformPath(dir.path()));
    for (const std::string& path : order) {
      SCOPED_TRACE(path);
      std::string_view bytes;
      ASSERT_TRUE(ahead.take(path, bytes));
      EXPECT_TRUE(bytes == readFile(path));
    }
  }
  const ReadAheadFigures figures = lastReadAheadFigures();
  EXPECT_EQ(figures.taken, order.size());
  EXPECT_EQ(figures.readByScan, 0u);
  EXPECT_FALSE(figures.stoppedEarly);
  // Many files to a batch where they fit, so far fewer hand-overs than files.
  EXPECT_GE(figures.handOvers, static_cast<std::size_t>(count) / 2);
}

TEST(ReadAhead, LeavesToTheScanWhatItCannotHoldOrRead) {
  ScopedTempDir dir;
  fs::create_directories(dir / "a");
  writeFile(dir / "a/big.cc", contentOf(1, ReadAhead::kBatchBytes + 1));
#ifndef _WIN32
  fs::create_directories(dir / "b");
  ASSERT_EQ(mkfifo((dir / "b/pipe.cc").c_str(), 0644), 0);
  fs::create_directories(dir / "c");
  fs::create_symlink(dir / "nowhere.cc", dir / "c/dangling.cc");
#endif
  fs::create_directories(dir / "d");
  writeFile(dir / "d/fits.cc", contentOf(2, ReadAhead::kBatchBytes));
  // One entry a directory, so the order is known: the directories in the
  // root's listing order.
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(listDirectory(dir.path(), entries).ok());
  ReadAhead ahead(platformPath(dir.path()));
  for (const DirectoryEntry& entry : entries) {
    if (entry.name[0] == '.') {
      continue;
    }
    const std::string directory = platformPath(dir / entry.name);
    std::vector<DirectoryEntry> inside;
    ASSERT_TRUE(listDirectory(directory, inside).ok());
    for (const DirectoryEntry& file : inside) {
      if (file.name[0] == '.') {
        continue;
      }
      SCOPED_TRACE(file.name);
      std::string_view bytes;
      const bool fits = file.name == "fits.cc";
      EXPECT_EQ(ahead.take(directory + kPathSeparator + file.name, bytes), fits);
      if (fits) {
        EXPECT_TRUE(bytes == readFile(directory + "/" + file.name));
      }
    }
  }
}

TEST(ReadAhead, AFileOtherThanTheOneReadAheadEndsTheReadingAhead) {
  ScopedTempDir dir;
  writeFile(dir / "only/first.cc", "a");
  writeFile(dir / "only/deeper/second.cc", "b");
  {
    ReadAhead ahead(dir.path());
    std::string_view bytes;
    EXPECT_FALSE(ahead.take(dir / "elsewhere.cc", bytes));
    // Whatever follows is the scan's to read.
    EXPECT_FALSE(ahead.take(dir / "only/first.cc", bytes));
    EXPECT_FALSE(ahead.take(dir / "only/deeper/second.cc", bytes));
  }
  EXPECT_TRUE(lastReadAheadFigures().stoppedEarly);
  EXPECT_EQ(lastReadAheadFigures().taken, 0u);
  {
    // Asking past the last file read ahead ends it too.
    ReadAhead ahead(platformPath(dir / "only/deeper"));
    std::string_view bytes;
    ASSERT_TRUE(ahead.take(platformPath(dir / "only/deeper/second.cc"), bytes));
    EXPECT_EQ(bytes, "b");
    EXPECT_FALSE(ahead.take(dir / "only/deeper/third.cc", bytes));
  }
  EXPECT_TRUE(lastReadAheadFigures().stoppedEarly);
}

TEST(ReadAhead, StopsWhileWaitingForABatchAndWhenNothingWasTaken) {
  ScopedTempDir dir;
  for (int i = 0; i < static_cast<int>(2 * ReadAhead::kBatches); ++i) {
    writeFile(dir / ("f" + std::to_string(i) + ".cc"), contentOf(i, ReadAhead::kBatchBytes - 10));
  }
  // Destroyed at once, and after one file with every batch full: neither waits for a scan.
  { ReadAhead ahead(dir.path()); }
  {
    ReadAhead ahead(platformPath(dir.path()));
    std::vector<std::string> order = chosenFilesOf(dir.path());
    std::string_view bytes;
    ASSERT_TRUE(ahead.take(order.front(), bytes));
  }
  EXPECT_EQ(lastReadAheadFigures().taken, 1u);
}

#ifndef _WIN32
TEST(ReadAhead, WalksDepthFirstAndLeavesOutLinksBackUpTheTree) {
  ScopedTempDir dir;
  // One entry a directory, so the order is the nesting's.
  writeFile(dir / "a/b/c/deep.cc", "deep");
  fs::create_directory_symlink(dir.path(), dir / "a/b/c/up");
  writeFile(dir / "x.cc", "x");
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(listDirectory(dir.path(), entries).ok());
  std::vector<std::string> order;
  for (const DirectoryEntry& entry : entries) {
    if (entry.name == "a") {
      order.push_back(dir / "a/b/c/deep.cc");
    } else if (entry.name == "x.cc") {
      order.push_back(dir / "x.cc");
    }
  }
  ASSERT_EQ(order.size(), 2u);
  {
    ReadAhead ahead(dir.path());
    for (const std::string& path : order) {
      std::string_view bytes;
      ASSERT_TRUE(ahead.take(path, bytes)) << path;
      EXPECT_EQ(bytes, readFile(path));
    }
  }
  EXPECT_FALSE(lastReadAheadFigures().stoppedEarly);
}
#endif

}  // namespace
