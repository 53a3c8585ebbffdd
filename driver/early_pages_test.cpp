// Whether a documentation directory lies in the tree the walk starts in.
#include "driver/early_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

TEST(EarlyPages, DirectoriesAtOrBelowTheCurrentOne) {
  ScopedTempDir dir;
  fs::create_directories(dir / "tree/a/b");
  fs::create_directories(dir / "beside");
  fs::create_directories(dir / "tree-named-alike");
#ifndef _WIN32
  fs::create_directory_symlink(dir / "tree/a", dir / "beside/into-tree");
  fs::create_directory_symlink(dir / "beside", dir / "tree/a/out-of-tree");
#endif
  CurrentDirectoryGuard guard;
  ASSERT_EQ(chdir((dir / "tree").c_str()), 0);
  struct Case {
    const char* path;
    bool inside;
  };
  const Case cases[] = {
      {".", true},
      {"a", true},
      {"a/b", true},
      {"a/../a/b/", true},
      {"..", false},
      {"../beside", false},
      {"../tree-named-alike", false},
      {"../tree/a", true},
#ifndef _WIN32
      {"/", false},
      // What a path leads to counts, not its text.
      {"../beside/into-tree", true},
      {"a/out-of-tree", false},
#endif
      // What cannot be examined counts as inside.
      {"missing", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAtOrBelowCurrentDirectory(c.path), c.inside) << c.path;
  }
  // The root of the file system the tree is on, named as the system names
  // it ("/", or the drive's "C:\").
  const std::string root = fs::current_path().root_path().string();
  EXPECT_FALSE(isAtOrBelowCurrentDirectory(root)) << root;
}

}  // namespace
