// The reading ahead and the pages written during the scan against the plain
// order (the scan reading each file itself, every page written after it): on
// the golden cases, a generated tree and the fuzzing corpus, a run gives the
// same console, standard error, files and status every way.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "driver/early_pages.h"
#include "driver/program.h"
#include "platform/console.h"
#include "platform/fault_plan.h"
#include "platform/standard_error.h"
#include "scanner/read_ahead.h"
#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

// What a run leaves: its status, console, standard error and every file
// below its directory.
struct RunRecord {
  int status = -1;
  std::string console;
  std::string errors;
  std::map<std::string, std::string> files;
};

// One way to run: how the files are read and when the first pages are
// written.
struct Way {
  SourceReading reading;
  PageWriting pages;
  const char* name;
};

// The plain order first: the others are compared with it. The last reads
// ahead and writes pages during the scan, and gives the figures.
const Way kWays[] = {
    {SourceReading::Plain, PageWriting::AfterScan, "plain"},
    {SourceReading::Ahead, PageWriting::AfterScan, "reading ahead"},
    {SourceReading::Plain, PageWriting::DuringScan, "pages during the scan"},
    {SourceReading::Ahead, PageWriting::DuringScan, "reading ahead, pages during the scan"},
};

RunRecord runIn(const std::string& directory, const std::vector<std::string>& arguments, const Way& way) {
  CurrentDirectoryGuard guard;
  EXPECT_EQ(chdir(directory.c_str()), 0);
  RunRecord record;
  std::vector<const char*> argv = {"tomewright"};
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  setConsoleSink(&record.console);
  setStandardErrorSink(&record.errors);
  record.status = runProgram(static_cast<int>(argv.size()), argv.data(), Teardown::Destroy, writesUnderTest(),
                             way.reading, way.pages);
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(directory, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = it->path().lexically_relative(directory).generic_string();
    if (it->is_symlink()) {
      record.files[relative] = "(a link)";
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      record.files[relative] = readFile(it->path().string());
    } else {
      record.files[relative] = "(not a file)";
    }
  }
  return record;
}

// What comes before the runs that are compared.
enum class Before {
  Nothing,
  // A run the plain way, whose output the compared runs write over.
  AnEarlierRun,
};

// Runs the tree that `make` builds in `directory` every way, each time from a
// fresh copy in the same place (the report names the directory), and
// compares what each run left with what the plain run left. The figures
// are those of the last way.
void expectTwins(const std::function<void(const std::string&)>& make,
                 const std::vector<std::string>& arguments, ReadAheadFigures* figures = nullptr,
                 ScanTimeFigures* early = nullptr, Before before = Before::Nothing) {
  ScopedTempDir dir;
  const std::string root = dir / "run";
  RunRecord records[std::size(kWays)];
  for (std::size_t way = 0; way < std::size(kWays); ++way) {
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root);
    make(root);
    if (before == Before::AnEarlierRun) {
      runIn(root, arguments, kWays[0]);
    }
    records[way] = runIn(root, arguments, kWays[way]);
  }
  if (figures != nullptr) {
    *figures = lastReadAheadFigures();
  }
  if (early != nullptr) {
    *early = lastScanTimeFigures();
  }
  for (std::size_t way = 1; way < std::size(kWays); ++way) {
    SCOPED_TRACE(kWays[way].name);
    const RunRecord& plain = records[0];
    const RunRecord& record = records[way];
    EXPECT_EQ(record.status, plain.status);
    EXPECT_EQ(record.console, plain.console);
    EXPECT_EQ(record.errors, plain.errors);
    EXPECT_EQ(record.files.size(), plain.files.size());
    for (const auto& [name, bytes] : plain.files) {
      auto other = record.files.find(name);
      ASSERT_NE(other, record.files.end()) << name << " only the plain way";
      EXPECT_TRUE(other->second == bytes) << name << " differs";
    }
  }
  // A run that scans reads something: a comparison of two empty runs
  // would prove nothing.
  if (records[0].console.find("---Scanning") != std::string::npos) {
    EXPECT_NE(records[0].console.find("|-Scanning File: "), std::string::npos);
  }
}

void copyCase(const fs::path& from, const std::string& to) {
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("expected", 0) == 0 || name == "args") {
      continue;
    }
    fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive);
  }
}

std::vector<std::string> caseArguments(const fs::path& caseDir) {
  std::vector<std::string> arguments;
  if (!fs::exists(caseDir / "args")) {
    return arguments;
  }
  std::string text = readFile((caseDir / "args").string());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t feed = text.find('\n', at);
    if (feed == std::string::npos) {
      feed = text.size();
    }
    arguments.push_back(text.substr(at, feed - at));
    at = feed + 1;
  }
  return arguments;
}

TEST(ReadAheadTwin, GoldenCases) {
  const fs::path golden = fs::path(sourceRoot()) / "tests" / "golden";
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(golden)) {
    if (!entry.is_directory()) {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    ++cases;
    expectTwins([&](const std::string& root) { copyCase(entry.path(), root); }, caseArguments(entry.path()));
  }
  EXPECT_GE(cases, 6);
}

// The golden cases again, with the HTML site on, over their own earlier
// output: where it went into a directory of its own outside the tree, the
// pages are written during the scan, over the earlier pages.
TEST(ReadAheadTwin, GoldenCasesOverAnEarlierRun) {
  const fs::path golden = fs::path(sourceRoot()) / "tests" / "golden";
  int early = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(golden)) {
    if (!entry.is_directory()) {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    ScanTimeFigures figures;
    expectTwins(
        [&](const std::string& root) {
          copyCase(entry.path(), root);
          const std::string config = root + "/tomewright.cfg";
          writeFile(config, readFile(config) + "OutputHTML=1\n");
        },
        caseArguments(entry.path()), nullptr, &figures, Before::AnEarlierRun);
    early += figures.active ? 1 : 0;
  }
  EXPECT_GE(early, 3);
}

// Lines a generated source file is made of: the classic forms, the newer
// ones over several lines, documented forms with their comment block above,
// and text that declares nothing.
const char* const kLines[] = {
    "ConsoleFunction(spin@, void, 2, 3, \"spin(count, speed)\");",
    "IMPLEMENT_CONOBJECT(Widget@);",
    "IMPLEMENT_CO_DATABLOCK_V1(WidgetData@);",
    "   addField(\"speed\", TypeF32, Offset(mSpeed, Widget@));",
    "ConsoleMethod(Widget@, stop, void, 2, 2, \"widget.stop()\")",
    "Con::addVariable(\"$pref::rate@\", TypeF32, &gRate);",
    "Con::addCommand(\"Widget@\", \"go\", goCallback, \"widget.go()\", 2, 2);",
    "DefineEngineFunction(getCount@, S32, (S32 index, bool all), (0, true),\n   \"Gives the count.\\n\"\n   "
    "\"@param index where\")",
    "DefineEngineMethod(Widget@, reset, void, (), ,\n  \"Resets it.\")",
    "/*!\n * Documented above.\n * @param scene the scene\n */\nConsoleFunctionWithDocs(doc@, void, 2, 2, "
    "(Scene "
    "scene))",
    "/** A method block. */\nConsoleMethodWithDocs(Widget@, docMethod, void, 2, 2, (S32 x))",
    "IMPLEMENT_CALLBACK(Widget@, onHit, void, (S32 damage), (damage), \"Hit.\");",
    "ConsoleFunctionGroupBegin(Group@, \"A group.\");",
    "ConsoleFunctionGroupEnd(Group@);",
    "addProtectedField(\"hidden\", TypeBool, Offset(mHidden, Widget@), &setHidden, &getHidden, \"Hidden.\");",
    "DefineEngineFunction(cut@, void, (S32 a,",
    "// a comment line that declares nothing",
    "int main() { return 0; }",
    "",
    "    x = y + z; /* an unclosed comment",
    "\t*/ static const char* text = \"ConsoleFunction(inAString, void, 1, 1, \\\"no\\\")\";",
};

// A line of 300 to 700 bytes: pieces, cut lines, and a declaration in one.
std::string longLine(std::mt19937& random, int index) {
  std::string line = "ConsoleFunction(long" + std::to_string(index) + ", void, 1, 1, \"";
  line.append(300 + random() % 400, 'x');
  return line + "\")";
}

// The text of one generated file: `lines` lines drawn from kLines, with line
// feeds or carriage return and line feed, now and then a NUL byte, a lone
// carriage return or a long line.
std::string generatedSource(std::mt19937& random, int index, std::size_t lines) {
  std::string text;
  const bool crlf = random() % 4 == 0;
  for (std::size_t i = 0; i < lines; ++i) {
    std::string line;
    switch (random() % 40) {
      case 0:
        line = longLine(random, index);
        break;
      case 1:
        line =
            std::string("ConsoleFunction(nul") + std::to_string(index) + ", void, 1, 1, \"a" + '\0' + "b\")";
        break;
      case 2:
        line = "lone\rcarriage return";
        break;
      default:
        line = kLines[random() % (sizeof(kLines) / sizeof(kLines[0]))];
        break;
    }
    for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@')) {
      line.replace(at, 1, std::to_string(random() % 50));
    }
    text += line;
    text += crlf ? "\r\n" : "\n";
  }
  // Some files end without a line feed.
  if (random() % 3 == 0) {
    text += "ConsoleFunction(last" + std::to_string(index) + ", void, 1, 1, \"at the end\")";
  }
  return text;
}

// A tree of nested directories and files of every size: empty ones, many
// small ones, some near and some over the size of a read-ahead batch (so
// that the batches are recycled and the largest files read the plain way),
// names the walk passes over, and entries that cannot be read.
void makeGeneratedTree(const std::string& root) {
  std::mt19937 random(20270103);
  writeFile(root + "/tomewright.cfg",
            "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\nOutputJSON=1\nOutputTags=1\nNewerForms=1\n");
  std::vector<std::string> directories = {root + "/src"};
  fs::create_directories(directories[0]);
  for (int d = 1; d < 24; ++d) {
    const std::string& parent = directories[random() % directories.size()];
    directories.push_back(parent + "/dir" + std::to_string(d));
    fs::create_directories(directories.back());
  }
  const char* const endings[] = {".cc", ".h", ".c", ".cpp", ".notacpp", ".hpp", ".txt"};
  for (int f = 0; f < 240; ++f) {
    const std::string& directory = directories[random() % directories.size()];
    std::size_t lines = random() % 8 == 0 ? 0 : 1 + random() % 200;
    const std::string name = "file" + std::to_string(f) + endings[random() % 7];
    writeFile(directory + "/" + name, generatedSource(random, f, lines));
  }
  // Larger files: about a batch, exactly a batch, over it, several over it.
  const std::size_t batch = ReadAhead::kBatchBytes;
  const std::size_t sizes[] = {batch - 1, batch, batch + 1, 3 * batch + 17, batch / 2, batch / 3};
  int big = 0;
  for (std::size_t size : sizes) {
    // Mostly lines that declare nothing, so that the pages stay few.
    std::string text;
    while (text.size() < size) {
      text += generatedSource(random, 1000 + big, 3);
      for (int i = 0; i < 2000; ++i) {
        text += "    int filler = compute(filler, 42); // nothing to see\n";
      }
    }
    text.resize(size);
    writeFile(directories[random() % directories.size()] + "/big" + std::to_string(big++) + ".cc", text);
  }
  // What a declaration finds above it, far up: a member function definition
  // and comment blocks whose openings stand more than the reader's
  // look-behind above, at offsets that fall differently on its blocks.
  std::string far = "IMPLEMENT_CONOBJECT(Far);\n";
  for (int part = 0; part < 3; ++part) {
    far += "void Far::initPersistFields()\n{\n";
    for (std::size_t filler = 0; filler < 40000 * static_cast<std::size_t>(part + 1); filler += 60) {
      far += "   int filler = 1; // a line between the definition and the field\n";
    }
    far += "   addField(\"far" + std::to_string(part) + "\", TypeF32, farOffset);\n}\n/*!\n";
    for (int line = 0; line < 300 + 40 * part; ++line) {
      far += " * " + std::string(400, 'd') + "\n";
    }
    far += " */\nConsoleFunctionWithDocs(farDoc" + std::to_string(part) + ", void, 1, 1, (S32 x))\n";
  }
  writeFile(root + "/src/far.cc", far);
  writeFile(root + "/src/.hidden/skipped.cc", "ConsoleFunction(hidden, void, 1, 1, \"no\")\n");
  writeFile(root + "/src/.dot.cc", "ConsoleFunction(dot, void, 1, 1, \"no\")\n");
  writeFile(root + "/src/refused_d3dglx.h", "ConsoleFunction(refused, void, 1, 1, \"no\")\n");
#ifndef _WIN32
  ASSERT_EQ(mkfifo((root + "/src/dir1/pipe.cc").c_str(), 0644), 0);
  fs::create_symlink(root + "/src/missing.cc", root + "/src/dangling.cc");
  fs::create_directory_symlink(root + "/src", root + "/src/dir2/up");
  fs::create_directory_symlink(root + "/src/dir3", root + "/src/sideways");
  fs::create_symlink(root + "/src/dir1", root + "/src/dir1.cc");
#endif
}

TEST(ReadAheadTwin, GeneratedTree) {
  ReadAheadFigures figures;
  ScanTimeFigures early;
  expectTwins(makeGeneratedTree, {}, &figures, &early);
  // The documentation directory is made after the scan.
  EXPECT_FALSE(early.active);
  // Most files came from the reading ahead, over many hand-overs, and the
  // two walks never parted; the largest files were read the plain way.
  EXPECT_GT(figures.taken, 150u);
  EXPECT_GT(figures.handOvers, 0u);
  EXPECT_GE(figures.readByScan, 2u);
  EXPECT_FALSE(figures.stoppedEarly);
}

// Into a documentation directory that is there: the main index and the
// function pages are written during the scan.
TEST(ReadAheadTwin, GeneratedTreeWithPagesDuringTheScan) {
  ScanTimeFigures early;
  expectTwins(
      [](const std::string& root) {
        makeGeneratedTree(root);
        fs::create_directories(root + "/out");
      },
      {}, nullptr, &early);
  EXPECT_TRUE(early.active);
  EXPECT_TRUE(early.mainIndex);
  EXPECT_GT(early.functionPages, 200u);
}

TEST(ReadAheadTwin, GeneratedTreeWithEveryOutputAndWithoutNewerForms) {
  for (const char* config :
       {"SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\nOutputJSON=1\nOutputTags=1\nOutputSite=1\n",
        "SOURCEDIR=src\nOutputHTML=0\nNewerForms=1\nWarningsAsErrors=1\n"}) {
    SCOPED_TRACE(config);
    expectTwins(
        [config](const std::string& root) {
          makeGeneratedTree(root);
          writeFile(root + "/tomewright.cfg", config);
        },
        {});
  }
}

#ifndef _WIN32
// Runs `work` in a child process that has become the user "nobody" and
// returns true when it ended there without a failed expectation; the child
// reports each failure as it happens. False when it could not become
// "nobody" or did not end normally.
bool passesAsNobody(const std::function<void()>& work) {
  struct passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) {
    return false;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir("/") != 0 || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0) {
      _exit(125);
    }
    work();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReadAheadTwin, UnreadableFilesAndDirectories) {
  const auto compare = [] {
    expectTwins(
        [](const std::string& root) {
          writeFile(root + "/tomewright.cfg", "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\n");
          writeFile(root + "/src/a/first.cc", "ConsoleFunction(first, void, 1, 1, \"a\")\n");
          writeFile(root + "/src/a/closed.cc", "ConsoleFunction(closed, void, 1, 1, \"a\")\n");
          writeFile(root + "/src/b/inside.cc", "ConsoleFunction(inside, void, 1, 1, \"a\")\n");
          writeFile(root + "/src/c/listless.cc", "ConsoleFunction(listless, void, 1, 1, \"a\")\n");
          chmod((root + "/src/a/closed.cc").c_str(), 0);
          chmod((root + "/src/b").c_str(), 0644);  // listed, not entered
          chmod((root + "/src/c").c_str(), 0311);  // entered, not listed
        },
        {});
  };
  if (!runningAsRoot()) {
    compare();
    return;
  }
  // The runs are in this process, whose modes mean nothing to root: as
  // root they run in a child that has become "nobody".
  if (!canRunUnprivileged()) {
    GTEST_SKIP() << "running as root without a user \"nobody\" to run the comparison as";
  }
  EXPECT_TRUE(passesAsNobody(compare)) << "the comparison failed as \"nobody\" (its report is above)";
}
#endif

TEST(ReadAheadTwin, FuzzingCorpus) {
  const fs::path corpus = fs::path(sourceRoot()) / "fuzz" / "corpus" / "source";
  std::vector<fs::path> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    inputs.push_back(entry.path());
  }
  ASSERT_GT(inputs.size(), 100u);
  for (const char* newerForms : {"0", "1"}) {
    SCOPED_TRACE(std::string("NewerForms=") + newerForms);
    ReadAheadFigures figures;
    ScanTimeFigures early;
    expectTwins(
        [&](const std::string& root) {
          fs::create_directories(root + "/out");
          writeFile(root + "/tomewright.cfg", std::string("SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\n"
                                                          "OutputJSON=1\nOutputTags=1\nNewerForms=") +
                                                  newerForms + "\n");
          for (std::size_t i = 0; i < inputs.size(); ++i) {
            writeFile(root + "/src/d" + std::to_string(i % 29) + "/" + inputs[i].filename().string() + ".cc",
                      readFile(inputs[i].string()));
          }
        },
        {}, &figures, &early);
    EXPECT_TRUE(early.active);
    EXPECT_GT(early.functionPages, 0u);
    EXPECT_EQ(figures.taken, inputs.size());
    EXPECT_FALSE(figures.stoppedEarly);
  }
}

}  // namespace

namespace {

// A small tree over two files, so that the pages are written after each:
// functions, classes and variables, with the documentation directory `out`
// beside it.
void makeSmallTree(const std::string& root, const std::string& config) {
  writeFile(root + "/tomewright.cfg", config);
  writeFile(root + "/src/a.cc",
            "ConsoleFunction(spin, void, 2, 3, \"spin(count)\")\n"
            "ConsoleFunction(echo, void, 1, 9, \"echo(text)\")\n"
            "IMPLEMENT_CONOBJECT(Widget);\n"
            "addField(\"speed\", TypeF32, Offset(mSpeed, Widget));\n");
  writeFile(root + "/src/b/c.cc",
            "ConsoleFunction(quit, void, 1, 1, \"quit()\")\n"
            "Con::addVariable(\"$pref::rate\", TypeF32, &gRate);\n");
}

struct PagesCase {
  const char* name;
  const char* config;
  // What is there before the run, besides the tree.
  std::function<void(const std::string& root)> prepare;
  bool duringScan;  // whether the pages are written during the scan
};

void makeOut(const std::string& root) { fs::create_directories(root + "/out"); }
void nothingMore(const std::string&) {}

}  // namespace

// Where writing during the scan could change what the run leaves, every
// page waits for the scan; elsewhere they are written during it. Either
// way the run is the plain one's, byte for byte.
TEST(EarlyPagesTwin, WrittenDuringTheScanOnlyWhereNothingChanges) {
  const PagesCase cases[] = {
      {"a documentation directory outside the tree", "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\n", makeOut,
       true},
      {"the tree's parent, whose files the walk never meets", "SOURCEDIR=src\nDOCDIR=..\n", nothingMore,
       true},
      {"no DOCDIR: the pages go into the scan root", "SOURCEDIR=src\n", nothingMore, false},
      {"a documentation directory made after the scan", "SOURCEDIR=src\nDOCDIR=../out\n", nothingMore, false},
      {"the scan root itself", "SOURCEDIR=src\nDOCDIR=.\n", nothingMore, false},
      {"a directory inside the tree", "SOURCEDIR=src\nDOCDIR=b/doc\n",
       [](const std::string& root) { fs::create_directories(root + "/src/b/doc"); }, false},
      {"inside the tree by a path from outside it", "SOURCEDIR=src\nDOCDIR=../src/b/\n", nothingMore, false},
#ifndef _WIN32
      {"a link to a directory inside the tree", "SOURCEDIR=src\nDOCDIR=../out\n",
       [](const std::string& root) {
         fs::create_directories(root + "/src/b/doc");
         fs::create_directory_symlink(root + "/src/b/doc", root + "/out");
       },
       false},
#endif
      {"a file where the directory should be", "SOURCEDIR=src\nDOCDIR=../out\n",
       [](const std::string& root) { writeFile(root + "/out", "not a directory\n"); }, false},
      {"an earlier catalogue compared with", "SOURCEDIR=src\nDOCDIR=../out\nCompareWith=../old.json\n",
       makeOut, false},
      {"no HTML site", "SOURCEDIR=src\nDOCDIR=../out\nOutputHTML=0\nOutputText=1\n", makeOut, false},
  };
  for (const PagesCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScanTimeFigures early;
    expectTwins(
        [&c](const std::string& root) {
          makeSmallTree(root, c.config);
          c.prepare(root);
        },
        {}, nullptr, &early);
    EXPECT_EQ(early.active, c.duringScan);
    if (c.duringScan) {
      EXPECT_TRUE(early.mainIndex);
      EXPECT_EQ(early.functionPages, 3u);
    }
  }
}

// Pages that replace one another, or that a later page replaces, are
// written in the same order during the scan as after it: the file that
// remains, the console and standard error are the plain run's.
TEST(EarlyPagesTwin, PagesOfTheSameNames) {
  const char* const sources[] = {
      // A function page in the main index's place, another in the function
      // index's place and one in the object index's, written before those.
      "ConsoleFunction(index, void, 1, 1, \"index()\")\n"
      "ConsoleFunction(functions, void, 1, 1, \"functions()\")\n"
      "ConsoleFunction(objects, void, 1, 1, \"objects()\")\n",
      // The same name twice, across files, and but for letter case; an
      // object and a variable page of a function's name.
      "ConsoleFunction(spin, void, 1, 1, \"first\")\n"
      "ConsoleFunction(Spin, void, 1, 1, \"case\")\n"
      "IMPLEMENT_CONOBJECT(spin);\n",
      "ConsoleFunction(spin, void, 2, 2, \"second\")\n"
      "Con::addVariable(\"echo\", TypeF32, &gEcho);\n"
      "ConsoleFunction(echo, void, 1, 1, \"echo()\")\n",
  };
  for (Before before : {Before::Nothing, Before::AnEarlierRun}) {
    SCOPED_TRACE(before == Before::Nothing ? "an empty directory" : "over an earlier run");
    ScanTimeFigures early;
    expectTwins(
        [&sources](const std::string& root) {
          writeFile(root + "/tomewright.cfg", "SOURCEDIR=src\nDOCDIR=../out\nOutputText=1\n");
          for (std::size_t i = 0; i < std::size(sources); ++i) {
            writeFile(root + "/src/d" + std::to_string(i) + "/f.cc", sources[i]);
          }
          makeOut(root);
        },
        {}, nullptr, &early, before);
    EXPECT_TRUE(early.active);
    EXPECT_EQ(early.functionPages, 7u);
  }
}

// A file call that fails while the pages are written during the scan
// (each call of the run in turn, over an earlier run's pages, so that every
// kind of call is among them): the console, standard error, files and
// status are the plain run's failing at the same call, since both make the
// same calls in the same order.
TEST(EarlyPagesTwin, EachFailingFileCall) {
  ScopedTempDir dir;
  const std::string root = dir / "run";
  makeSmallTree(root, "SOURCEDIR=src\nDOCDIR=../out\n");
  makeOut(root);
  runIn(root, {}, kWays[0]);
  const std::map<std::string, std::string> earlier = runIn(root, {}, kWays[0]).files;
  planFault(0, 0);
  runIn(root, {}, kWays[3]);
  const std::uint64_t calls = fileCallsMade();
  ASSERT_GT(calls, 20u);
  std::set<FileCall> failedKinds;
  for (std::uint64_t failing = 1; failing <= calls; ++failing) {
    const int error = failing % 2 == 0 ? EIO : ENOSPC;
    SCOPED_TRACE("call " + std::to_string(failing) + " of " + std::to_string(calls));
    RunRecord records[2];
    const Way* ways[2] = {&kWays[0], &kWays[3]};
    FileCall kinds[2] = {FileCall::Create, FileCall::Create};
    for (int way = 0; way < 2; ++way) {
      for (const auto& [name, bytes] : earlier) {
        writeFile(root + "/" + name, bytes);
      }
      planFault(failing, error);
      records[way] = runIn(root, {}, *ways[way]);
      ASSERT_TRUE(plannedFaultHappened(&kinds[way]));
    }
    EXPECT_TRUE(lastScanTimeFigures().active);
    EXPECT_EQ(kinds[1], kinds[0]);
    failedKinds.insert(kinds[1]);
    EXPECT_EQ(records[1].status, 1);
    EXPECT_EQ(records[1].status, records[0].status);
    EXPECT_EQ(records[1].console, records[0].console);
    EXPECT_EQ(records[1].errors, records[0].errors);
    EXPECT_NE(records[1].errors.find(std::strerror(error)), std::string::npos) << records[1].errors;
    EXPECT_TRUE(records[1].files == records[0].files);
    if (testing::Test::HasFailure()) {
      break;
    }
  }
  planFault(0, 0);
  // Created, written, closed and renamed over the earlier file.
  EXPECT_EQ(failedKinds.size(), 4u);
}
