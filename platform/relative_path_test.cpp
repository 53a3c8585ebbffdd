// Relative paths between absolute paths, by POSIX's and by Windows' rules on
// every host.
#include "platform/relative_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs tables of path pairs through relativePath and checks both the returned flag and the text
// left in the output. Each table brings its own rules instead of kPathRules, so the outcome does
// not depend on the system running it.
struct RelativeCase {
  const char* from;
  const char* to;
  bool found;
  const char* path;
};

void expectCases(const PathRules& rules, std::initializer_list<RelativeCase> cases) {
  for (const RelativeCase& c : cases) {
    // Starts non-empty so that rows expecting an empty path, found or not, pass only if
    // relativePath clears the old text.
    std::string path = "left over";
    // The streamed pair tells which row failed, and EXPECT lets the rows after it still run.
    EXPECT_EQ(relativePath(c.from, c.to, rules, path), c.found) << c.from << " -> " << c.to;
    EXPECT_EQ(path, c.path) << c.from << " -> " << c.to;
  }
}

// Both "/" and "" split into a single empty part, the root, so "/home/u" reaches either by
// climbing its two remaining parts.
TEST(RelativePath, PosixPathsAlwaysShareTheRoot) {
  const PathRules posix = {'/', false};
  expectCases(posix, {
                         {"/home/u/engine", "/home/u/engine", true, ""},
                         {"/home/u/engine/", "/home/u/engine", true, ""},
                         {"/home/u/engine/doc", "/home/u/engine", true, ".."},
                         {"/home/u/engine/doc/html/v1", "/home/u/engine", true, "../../.."},
                         {"/home/u", "/home/u/engine/src", true, "engine/src"},
                         {"/home/u/out", "/home/u/engine", true, "../engine"},
                         {"/srv/docs", "/home/u/engine", true, "../../home/u/engine"},
                         {"/", "/home/u", true, "home/u"},
                         {"/home/u", "/", true, "../.."},
                         {"/home/u", "", true, "../.."},
                         // Parts are whole names: "/a/bc" does not lie below "/a/b".
                         {"/a/b", "/a/bc", true, "../bc"},
                         // Case and backslashes are parts of POSIX names.
                         {"/Work/doc", "/work/doc", true, "../../work/doc"},
                         {"/a\\b/doc", "/a\\b", true, ".."},
                     });
}

// Names are compared without case, but the result keeps the target's spelling, as in "../SRC".
// "C:\" loses its trailing separator and so acts as "C:".
TEST(RelativePath, WindowsPathsNeedTheSameDriveOrShare) {
  const PathRules windows = {'\\', true};
  expectCases(windows, {
                           {"C:\\engine\\doc", "C:\\engine", true, ".."},
                           {"C:\\Engine\\doc", "c:\\engine\\SRC", true, "../SRC"},
                           {"C:\\", "C:\\engine", true, "engine"},
                           {"C:", "C:\\engine", true, "engine"},
                           {"C:\\out", "D:\\engine", false, ""},
                           {"\\\\server\\share\\doc", "\\\\server\\share\\engine", true, "../engine"},
                           {"\\\\server\\share\\doc", "\\\\SERVER\\Share", true, ".."},
                           {"\\\\server\\one\\doc", "\\\\server\\two\\doc", false, ""},
                           {"\\\\a\\share", "\\\\b\\share", false, ""},
                           {"C:\\doc", "\\\\server\\share", false, ""},
                       });
}

}  // namespace
