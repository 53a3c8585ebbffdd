// Tests of the directory services on the platform's own file system.
#include "platform/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

// Checks the directory services against real directories, which std::filesystem and the test
// helpers set up for the calls to find. The fixture makes a scratch directory current before each
// of its test bodies, so a plain name such as "sub" and a path built from root_ can lead to the
// same place. Expected paths are joined with the platform's separator and compared as text with
// what currentDirectory reports. Exact failure reasons are checked only outside Windows.
TEST(Directory, SeparatorIsThePlatformsOwn) {
#ifdef _WIN32
  EXPECT_EQ(kPathSeparator, '\\');
#else
  EXPECT_EQ(kPathSeparator, '/');
#endif
}

// Each test works in a scratch directory made current; the guard, declared
// after it, gives the old current directory back before the scratch
// directory is removed (a current directory cannot be removed on Windows).
class DirectoryServices : public ::testing::Test {
 protected:
  DirectoryServices() {
    // The current directory is reported with links resolved on POSIX, so root_ must be resolved
    // too, or a scratch directory reached through a link would fail the text comparisons.
    root_ = fs::canonical(dir_.path()).string();
    EXPECT_TRUE(changeDirectory(root_).ok());
  }

  // The parts joined by the platform's separator.
  static std::string joined(std::initializer_list<std::string> parts) {
    std::string path;
    for (const std::string& part : parts) {
      // An empty last part leaves a trailing separator: {"t", "u", ""} gives "t/u/" on POSIX.
      if (!path.empty()) {
        path += kPathSeparator;
      }
      path += part;
    }
    return path;
  }

  static std::string current() {
    std::string path;
    EXPECT_TRUE(currentDirectory(path).ok());
    return path;
  }

  // The listing of the current directory as (name, is a directory) pairs, sorted.
  static std::vector<std::pair<std::string, bool>> sortedListing() {
    std::vector<DirectoryEntry> entries;
    EXPECT_TRUE(listCurrentDirectory(entries).ok());
    std::vector<std::pair<std::string, bool>> listing;
    for (const DirectoryEntry& entry : entries) {
      listing.emplace_back(entry.name, entry.isDirectory);
    }
    // The system's order is unspecified, so sorting makes the comparison with a fixed list
    // possible.
    std::sort(listing.begin(), listing.end());
    return listing;
  }

  ScopedTempDir dir_;
  CurrentDirectoryGuard guard_;
  std::string root_;
};

TEST_F(DirectoryServices, EntersRelativePathsAndReportsTheAbsolutePath) {
  fs::create_directories(dir_ / "a/b");
  EXPECT_EQ(current(), root_);
  EXPECT_TRUE(changeDirectory(joined({"a", "b"})).ok());
  EXPECT_EQ(current(), joined({root_, "a", "b"}));
  // On POSIX this is "../", which leads from a/b back to a; the reported path must not keep the
  // trailing separator.
  EXPECT_TRUE(changeDirectory(joined({"..", ""})).ok());
  EXPECT_EQ(current(), joined({root_, "a"}));
}

TEST_F(DirectoryServices, RefusesWhatCannotBeEnteredAndStaysWhereItWas) {
  writeFile(dir_ / "file.h", "");
  // Covers a missing name, a plain file, and the same file with a trailing separator.
  for (const std::string& path : {std::string("missing"), std::string("file.h"), joined({"file.h", ""})}) {
    Status entered = changeDirectory(path);
    EXPECT_FALSE(entered.ok()) << path;
    // The failure carries the system's reason.
    EXPECT_FALSE(entered.reason().empty()) << path;
    EXPECT_EQ(current(), root_) << path;
  }
}

TEST_F(DirectoryServices, ListsEveryEntryWithWhetherItIsADirectory) {
  writeFile(dir_ / "file.h", "x");
  writeFile(dir_ / ".hidden", "");
  fs::create_directories(dir_ / "sub");
  // In sorted order, as the listing is: "." and ".." come before ".hidden", and names with a
  // leading dot before those with a letter.
  std::vector<std::pair<std::string, bool>> expected = {
      {".", true}, {"..", true}, {".hidden", false}, {"file.h", false}, {"sub", true}};
  EXPECT_EQ(sortedListing(), expected);
}

TEST_F(DirectoryServices, ListsAnEmptyDirectoryWithItsOwnAndItsParentsEntries) {
  std::vector<std::pair<std::string, bool>> expected = {{".", true}, {"..", true}};
  EXPECT_EQ(sortedListing(), expected);
}

TEST_F(DirectoryServices, IdentityNamesOneDirectoryWhicheverWayItIsReached) {
  fs::create_directories(dir_ / "sub/deeper");
  DirectoryIdentity byRelative;
  DirectoryIdentity byAbsolute;
  DirectoryIdentity byDetour;
  DirectoryIdentity ofRoot;
  ASSERT_TRUE(directoryIdentity("sub", byRelative));
  ASSERT_TRUE(directoryIdentity(joined({root_, "sub"}), byAbsolute));
  // Going down into "deeper" and up again ends in "sub", so the identity must match although the
  // path text differs.
  ASSERT_TRUE(directoryIdentity(joined({"sub", "deeper", ".."}), byDetour));
  ASSERT_TRUE(directoryIdentity(root_, ofRoot));
  EXPECT_TRUE(byRelative == byAbsolute);
  EXPECT_TRUE(byRelative == byDetour);
  EXPECT_FALSE(byRelative == ofRoot);
}

TEST_F(DirectoryServices, IdentityFailsForAFileAndForAMissingPath) {
  writeFile(dir_ / "file.h", "");
  DirectoryIdentity identity;
  EXPECT_FALSE(directoryIdentity("file.h", identity));
  EXPECT_FALSE(directoryIdentity("missing", identity));
}

TEST_F(DirectoryServices, MakesEveryMissingDirectoryOfAPath) {
  // Absolute (on Windows with its drive letter), relative, with a trailing
  // separator, and a path that exists already.
  const std::vector<std::string> paths = {joined({root_, "x", "y", "z"}), joined({"p", "q"}),
                                          joined({"t", "u", ""}), joined({root_, "x"})};
  // The order matters for the last path: "x" exists by then, created as a parent of "x/y/z", and
  // making it again must succeed.
  for (const std::string& path : paths) {
    EXPECT_TRUE(makeDirectories(path).ok()) << path;
    EXPECT_TRUE(fs::is_directory(path)) << path;
  }
}

TEST_F(DirectoryServices, MakingDirectoriesFailsBelowAFile) {
  writeFile(dir_ / "file.h", "");
  // Three ways to fail: a file used as a parent, a file as the final directory, and an empty path.
  for (const std::string& path : {joined({"file.h", "x"}), std::string("file.h"), std::string()}) {
    Status made = makeDirectories(path);
    EXPECT_FALSE(made.ok()) << path;
    EXPECT_FALSE(made.reason().empty()) << path;
  }
#ifndef _WIN32
  // On POSIX mkdir reports EEXIST here, which is tolerated; the reason comes from the later check
  // that the path is a directory.
  EXPECT_EQ(makeDirectories("file.h").reason(), "Not a directory");
  EXPECT_EQ(changeDirectory("missing").reason(), "No such file or directory");
#endif
}

}  // namespace
