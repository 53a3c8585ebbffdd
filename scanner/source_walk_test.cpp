// Tests of the source tree walk on small scratch trees.
#include "scanner/source_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/member_resolution.h"
#include "catalogue/scan_state.h"
#include "platform/console.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/file_name_cases.h"
#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

// Both lines are printed by scanSourceTree whether or not the walk finds anything, so expected
// consoles below frame the walk's own lines with them. The closing line comes before fields and
// methods are attached.
const std::string kOpening = "---Scanning Halcyne Directory---\n";
const std::string kClosing = "----------------------------\n";

// The path is passed without its trailing slash; the slash is added here because the walk prints a
// directory with its separator already appended.
std::string directoryLine(const std::string& path) {
  return " |-Scanning Directory: " + platformPath(path + "/") + "\n";
}
// Only the entry's name is printed, without its directory, so the preceding directory line is what
// tells two files of the same name apart.
std::string fileLine(const std::string& name) { return "   |-Scanning File: " + name + "\n"; }

// The path the walk prints for a scratch tree: links resolved, as the
// operating system reports the current directory.
std::string rootOf(const ScopedTempDir& dir) { return fs::canonical(dir.path()).string(); }

// What one walk leaves behind. finalDirectory stays empty when the root could not be entered, so a
// comparison with the root fails as well.
struct Walk {
  std::string console;
  std::string finalDirectory;
};

// Walks the tree at `root` in this process, what the scan holds back kept
// in `held` when given, and gives what it printed and where it left the
// current directory; the current directory is restored.
Walk walkTree(Catalogue& catalogue, const std::string& root, ScanState* held = nullptr) {
  RunSettings settings;
  ScanState own(settings);
  ScanState& scan = held != nullptr ? *held : own;
  CurrentDirectoryGuard guard;
  Walk walk;
  if (chdir(root.c_str()) != 0) {
    ADD_FAILURE() << "cannot enter " << root;
    return walk;
  }
  setConsoleSink(&walk.console);
  scanSourceTree(catalogue, scan);
  setConsoleSink(nullptr);
  walk.finalDirectory = fs::current_path().string();
  return walk;
}

// Puts the same table through a real walk, to show that the walk applies the name test to each
// file and prints nothing for a rejected one.
TEST(SourceWalk, ChoosesFilesByNameInATree) {
  ScopedTempDir dir;
  for (const NameCase& c : kNameCases) {
    // Empty contents are enough, because the name is judged before the file is opened.
    writeFile(dir / c.name, "");
  }
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, rootOf(dir));

  // The order of one directory's entries is the file system's: compare the
  // file lines as a set, and the rest exactly.
  std::istringstream lines(walk.console);
  std::vector<std::string> fileLines;
  std::string others;
  for (std::string line; std::getline(lines, line);) {
    // A match at position 0 means the line starts with the prefix. File lines have three spaces
    // before the bar and directory lines one, so the two kinds cannot be confused; a "Cannot open
    // file" line would land among the file lines and fail the comparison.
    if (line.rfind("   |-", 0) == 0) {
      fileLines.push_back(line);
    } else {
      // getline drops the line feed, so it is put back to keep the text comparable with the
      // expected lines.
      others += line + "\n";
    }
  }
  // Sorting is by byte value, so the expected list has to be in that order too: "widget.c" before
  // "widget.cc" before "widget.cpp".
  std::sort(fileLines.begin(), fileLines.end());
  EXPECT_EQ(fileLines, (std::vector<std::string>{
                           "   |-Scanning File: a.c",
                           "   |-Scanning File: a.h",
                           "   |-Scanning File: cpp",
                           "   |-Scanning File: d3dgl.cpp",
                           "   |-Scanning File: d3dgl.h",
                           "   |-Scanning File: notacpp",
                           "   |-Scanning File: widget.c",
                           "   |-Scanning File: widget.cc",
                           "   |-Scanning File: widget.cpp",
                           "   |-Scanning File: widget.h",
                           "   |-Scanning File: xd3dgl.c",
                       }));
  EXPECT_EQ(others, kOpening + directoryLine(rootOf(dir)) + kClosing);
}

TEST(SourceWalk, NestedDirectoriesPrintEveryLevelAndTheWalkEndsInItsRoot) {
  ScopedTempDir dir;
  // One entry per directory. The middle directory is named like a source
  // file: it is walked, not read. The field comes before its class.
  writeFile(dir / "game/objects.cpp/widget.cc",
            "addField(\"speed\", TypeF32, Offset(mSpeed, Widget));\n"
            "IMPLEMENT_CONOBJECT(Widget);\n"
            "ConsoleMethod(Widget, spin, void, 2, 3, \"widget.spin(speed)\")\n");
  std::string root = rootOf(dir);
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  Walk walk = walkTree(catalogue, root, &scan);

  EXPECT_EQ(walk.console, kOpening + directoryLine(root) + directoryLine(root + "/game") +
                              directoryLine(root + "/game/objects.cpp") + fileLine("widget.cc") + kClosing);
  EXPECT_EQ(walk.finalDirectory, root);
  ASSERT_EQ(namesOf(catalogue.objects), std::vector<std::string>{"Widget"});
  // The walk holds the members back; member resolution attaches them.
  EXPECT_EQ(namesOf(scan.pendingFields), std::vector<std::string>{"speed"});
  EXPECT_EQ(namesOf(scan.pendingMethods), std::vector<std::string>{"spin"});
  EXPECT_TRUE(catalogue.objects.head()->fields.empty());
  resolveMembers(catalogue, scan);
  EXPECT_EQ(namesOf(catalogue.objects.head()->fields), std::vector<std::string>{"speed"});
  EXPECT_EQ(namesOf(catalogue.objects.head()->methods), std::vector<std::string>{"spin"});
  EXPECT_TRUE(scan.pendingFields.empty());
  EXPECT_TRUE(scan.pendingMethods.empty());
}

// "src/.h" would pass the name test, so only the leading dot keeps it out. "x.cpp" and its
// directory "inner" have plain names, but are not reached because ".deep" above them is not
// entered.
TEST(SourceWalk, HiddenFilesAndDirectoriesAreLeftOutAtEveryDepth) {
  ScopedTempDir dir;
  const char* declaration = "ConsoleFunction(hidden, void, 1, 1, \"u\")\n";
  writeFile(dir / ".hidden.cpp", declaration);
  writeFile(dir / ".git/config.h", declaration);
  writeFile(dir / "src/.h", declaration);
  writeFile(dir / "src/.deep/inner/x.cpp", declaration);
  writeFile(dir / "src/core/.swap.cc", declaration);
  writeFile(dir / "src/core/shown.h", "ConsoleFunction(shown, void, 1, 1, \"u\")\n");
  std::string root = rootOf(dir);
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, root);

  // Hidden entries are passed over silently, without the "Skipping" line that a directory which
  // cannot be entered gets.
  EXPECT_EQ(walk.console, kOpening + directoryLine(root) + directoryLine(root + "/src") +
                              directoryLine(root + "/src/core") + fileLine("shown.h") + kClosing);
  EXPECT_EQ(namesOf(catalogue.functions), std::vector<std::string>{"shown"});
}

// An empty file still counts as opened: it has its "Scanning" line and no "Cannot open" line.
TEST(SourceWalk, EmptyFileIsScannedAndYieldsNothing) {
  ScopedTempDir dir;
  writeFile(dir / "empty.cc", "");
  std::string root = rootOf(dir);
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, root);

  EXPECT_EQ(walk.console, kOpening + directoryLine(root) + fileLine("empty.cc") + kClosing);
  EXPECT_TRUE(catalogue.functions.empty());
}

// A long line is handed on in pieces of at most 255 characters. After 255 x's, the next piece
// starts exactly at "ConsoleFunction(tail". After 250 x's, only "Conso" fits into the first piece
// and the second starts with "leFunction(cut", so neither holds the keyword whole.
TEST(SourceWalk, LinesOfAFileArriveAsPieces) {
  ScopedTempDir dir;
  std::string x255(255, 'x');
  writeFile(dir / "pieces.cpp", "ConsoleFunction(crlf, void, 1, 1, \"u\")\r\n"
                                    // The second piece of a long line is examined on its own.
                                    + x255 +
                                    "ConsoleFunction(tail, void, 1, 1, \"u\")\n"
                                    // A declaration cut by the piece boundary is recognised in neither piece.
                                    + std::string(250, 'x') +
                                    "ConsoleFunction(cut, void, 1, 1, \"u\")\n"
                                    // A piece that begins with a comment is ignored.
                                    + x255 +
                                    "//ConsoleFunction(comment, void, 1, 1, \"u\")\n"
                                    // The last line has no line feed.
                                    + "ConsoleFunction(last, void, 1, 1, \"u\")");
  Catalogue catalogue;
  walkTree(catalogue, rootOf(dir));

  // The names come in file order, and the absence of "cut" and "comment" is as much the point as
  // the presence of the others.
  EXPECT_EQ(namesOf(catalogue.functions), (std::vector<std::string>{"crlf", "tail", "last"}));
  ASSERT_NE(catalogue.functions.head(), nullptr);
  // The head is "crlf": its usage keeps its quotes and picks up nothing of the carriage return
  // that ended the line.
  EXPECT_EQ(catalogue.functions.head()->usage, "\"u\"");
}

// Links, FIFOs, /proc and permissions are POSIX's.
#ifndef _WIN32

std::string skippingLine(const std::string& path) { return " |-Skipping Directory: " + path + "/\n"; }
// Expected after the file's "Scanning" line, not instead of it, because the name is announced
// before the open is tried.
std::string cannotOpenLine(const std::string& name) { return "   |-Cannot open file: " + name + "\n"; }

// The link is recognised by the identity of the directory it leads to, compared with those of the
// visits still open. Without that check the walk would go on through up/a/b/up and so forth.
TEST(SourceWalk, LinkBackToAnAncestorIsSkipped) {
  ScopedTempDir dir;
  std::string root = rootOf(dir);
  fs::create_directories(root + "/a/b");
  // A relative link target is resolved from the directory holding the link: two levels up from a/b
  // is the root.
  ASSERT_EQ(symlink("../..", (root + "/a/b/up").c_str()), 0);
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, root);

  // The skipped directory is shown by the path through the link, not by the path of the ancestor
  // it leads to.
  EXPECT_EQ(walk.console, kOpening + directoryLine(root) + directoryLine(root + "/a") +
                              directoryLine(root + "/a/b") + skippingLine(root + "/a/b/up") + kClosing);
  EXPECT_EQ(walk.finalDirectory, root);
}

// The innermost open visit is compared too, so a link to the very directory being listed is caught
// at once.
TEST(SourceWalk, LinkToItsOwnDirectoryIsSkipped) {
  ScopedTempDir dir;
  std::string root = rootOf(dir);
  ASSERT_EQ(symlink(".", (root + "/self").c_str()), 0);
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, root);

  EXPECT_EQ(walk.console, kOpening + directoryLine(root) + skippingLine(root + "/self") + kClosing);
}

// The counterpart of the two tests above: a link is no reason to skip in itself, only one to a
// directory still being visited.
TEST(SourceWalk, LinkToADirectoryOutsideTheBranchIsFollowed) {
  ScopedTempDir dir;
  ScopedTempDir elsewhere;
  writeFile(elsewhere / "lib/linked.h", "IMPLEMENT_CONOBJECT(Linked);\n");
  std::string root = rootOf(dir);
  ASSERT_EQ(symlink((rootOf(elsewhere) + "/lib").c_str(), (root + "/lib").c_str()), 0);
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, root);

  // The directory appears below the root under the link's name; the second scratch tree's own path
  // is not printed.
  EXPECT_EQ(walk.console,
            kOpening + directoryLine(root) + directoryLine(root + "/lib") + fileLine("linked.h") + kClosing);
  EXPECT_EQ(namesOf(catalogue.objects), std::vector<std::string>{"Linked"});
}

// One entry the walk meets: `make` creates it at the given full path and tells whether that
// worked.
struct UnopenableCase {
  std::string name;
  std::string expectedLines;  // after the directory line
  std::function<bool(const std::string& path)> make;
};

// "gone.h" links to nothing and "loop.c" to itself, so neither can be resolved. Opening a FIFO for
// reading ordinarily waits for a writer, so a walk that did this would hang the test instead of
// failing it.
TEST(SourceWalk, ChosenFilesThatCannotBeOpenedAreReportedAndNeverBlockTheWalk) {
  const std::vector<UnopenableCase> cases = {
      {"pipe.cpp", fileLine("pipe.cpp") + cannotOpenLine("pipe.cpp"),
       [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }},
      {"gone.h", fileLine("gone.h") + cannotOpenLine("gone.h"),
       [](const std::string& path) { return symlink("nowhere.h", path.c_str()) == 0; }},
      {"loop.c", fileLine("loop.c") + cannotOpenLine("loop.c"),
       [](const std::string& path) { return symlink("loop.c", path.c_str()) == 0; }},
      // Files that fail the name test are never opened.
      {"pipe.txt", "", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }},
  };
  for (const UnopenableCase& c : cases) {
    ScopedTempDir dir;
    std::string root = rootOf(dir);
    ASSERT_TRUE(c.make(root + "/" + c.name)) << c.name;
    Catalogue catalogue;
    // Declared outside the lambda so that its result can still be compared after the timed call.
    Walk walk;
    EXPECT_TRUE(finishesWithoutWaitingOn(root + "/" + c.name, FifoEnd::Reading, [&] {
      walk = walkTree(catalogue, root);
    })) << c.name;
    EXPECT_EQ(walk.console, kOpening + directoryLine(root) + c.expectedLines + kClosing) << c.name;
  }
}

// The open succeeds here and the read does not, yet the expected line is the "Cannot open" one:
// SourceReader::open also reports a failure of the first read.
TEST(SourceWalk, ChosenFileThatCannotBeReadIsReported) {
  // The process's own memory file opens as a regular file whose first read
  // fails.
  struct stat info;
  // If the entry were missing or not a regular file, the walk would fail for another reason and
  // the test would prove nothing about reading.
  if (stat("/proc/self/mem", &info) != 0 || !S_ISREG(info.st_mode)) {
    GTEST_SKIP() << "no /proc/self/mem here";
  }
  ScopedTempDir dir;
  std::string root = rootOf(dir);
  // The link supplies a name that passes the name test; "mem" alone would not be opened.
  ASSERT_EQ(symlink("/proc/self/mem", (root + "/mem.cc").c_str()), 0);
  Catalogue catalogue;
  Walk walk = walkTree(catalogue, root);

  EXPECT_EQ(walk.console,
            kOpening + directoryLine(root) + fileLine("mem.cc") + cannotOpenLine("mem.cc") + kClosing);
}

// Permission cases run the program itself: as user "nobody" when the tests
// run as root, for whom every permission test passes.
bool skipWithoutUnprivilegedUser() { return runningAsRoot() && !canRunUnprivileged(); }

// The configuration lies inside the tree being walked, but its name fails the name test and adds
// no line. Its mode is set explicitly so that the unprivileged user can read it whatever the
// umask.
RunResult runWalkWithoutOutput(const ScopedTempDir& dir) {
  writeFile(dir / "tomewright.cfg", "OutputHTML=0\n");
  chmod((dir / "tomewright.cfg").c_str(), 0644);
  RunOptions options;
  options.unprivileged = runningAsRoot();
  options.captureErrors = true;
  return runTomewright({}, dir.path(), options);
}

TEST(SourceWalk, DirectoryThatCannotBeEnteredIsSkippedAndOneThatCannotBeListedIsEmpty) {
  if (skipWithoutUnprivilegedUser()) {
    GTEST_SKIP() << "running as root without a user \"nobody\" to run the program as";
  }
  struct PermissionCase {
    mode_t mode;
    std::string subLine;  // the line for the directory, without its path
    std::string warning;  // its diagnostic, after the directory's path
  };
  const PermissionCase cases[] = {
      {0, " |-Skipping Directory: ",
       "/sub/: warning: this source directory cannot be entered (Permission denied), so nothing in it is "
       "documented [unreadable-source]\n"},
      // Listed, but not entered: the reading ahead lists it all the same.
      {0644, " |-Skipping Directory: ",
       "/sub/: warning: this source directory cannot be entered (Permission denied), so nothing in it is "
       "documented [unreadable-source]\n"},
      // Entered, but its entries cannot be listed.
      {0111, " |-Scanning Directory: ",
       "/sub/: warning: this source directory cannot be listed (Permission denied), so nothing in it is "
       "documented [unreadable-source]\n"},
  };
  for (const PermissionCase& c : cases) {
    ScopedTempDir dir;
    std::string root = rootOf(dir);
    writeFile(dir / "sub/inside.h", "IMPLEMENT_CONOBJECT(Hidden);\n");
    ASSERT_EQ(chmod((dir / "sub").c_str(), c.mode), 0);

    RunResult run = runWalkWithoutOutput(dir);
    EXPECT_EQ(run.output, "doHTML set to false\n" + kOpening + directoryLine(root) + c.subLine + root +
                              "/sub/\n" + kClosing)
        << "mode " << c.mode;
    EXPECT_EQ(run.errorOutput, root + c.warning + "tomewright: 1 warning: 1 unreadable-source\n")
        << "mode " << c.mode;
    EXPECT_EQ(run.exitStatus, 0);
  }
}

// Mode 0 on a file does not hide it from the listing, so it is chosen and announced before the
// open fails.
TEST(SourceWalk, FileThatCannotBeReadIsReported) {
  if (skipWithoutUnprivilegedUser()) {
    GTEST_SKIP() << "running as root without a user \"nobody\" to run the program as";
  }
  ScopedTempDir dir;
  std::string root = rootOf(dir);
  writeFile(dir / "secret.cpp", "IMPLEMENT_CONOBJECT(Secret);\n");
  ASSERT_EQ(chmod((dir / "secret.cpp").c_str(), 0), 0);

  RunResult run = runWalkWithoutOutput(dir);
  EXPECT_EQ(run.output, "doHTML set to false\n" + kOpening + directoryLine(root) + fileLine("secret.cpp") +
                            cannotOpenLine("secret.cpp") + kClosing);
  EXPECT_EQ(run.exitStatus, 0);
}

#endif

}  // namespace
