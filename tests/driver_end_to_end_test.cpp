// End-to-end runs of the built program: its command line, its configuration
// file and its source and output directories, checked byte for byte on the
// console and by the exit status.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/console_blocks.h"
#include "tests/support/test_util.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// In expectations and configuration texts "@T@" stands for the absolute path
// of the scratch directory, as the program sees it (links resolved).
std::string withRoot(std::string text, const std::string& root) {
  // The markers are replaced left to right, and the search resumes behind each inserted root, so a
  // root that itself held "@T@" would neither be expanded again nor keep the loop from ending.
  // With root "/tmp/x", "@T@/src/" becomes "/tmp/x/src/" and the next search starts at index 6.
  // Text without a marker comes back unchanged.
  const std::string placeholder = "@T@";
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + root.size())) {
    text.replace(at, placeholder.size(), root);
  }
  return text;
}

// The walk's console lines when it visits `directories` (paths below the
// scratch directory, each ending in "/"; "" for the scratch directory itself)
// and chooses no file.
std::string scanLines(std::initializer_list<std::string> directories) {
  // The result still holds "@T@", so it must pass through withRoot before it is compared with real
  // output. Lines follow the order of the list: {"", "src/"} gives "@T@/" and then "@T@/src/", the
  // walk of a run that stays in the scratch directory.
  std::string lines = "---Scanning Halcyne Directory---\n";
  for (const std::string& directory : directories) {
    lines += " |-Scanning Directory: @T@/" + directory + "\n";
  }
  lines += "----------------------------\n";
  return lines;
}

// The directory must exist, since this overload of fs::canonical throws for a missing path. Where
// the temporary directory is reached through a symbolic link, the unresolved path would not match
// what the program prints.
std::string canonicalPath(const ScopedTempDir& dir) { return fs::canonical(dir.path()).string(); }

// Every path below `root`, relative to it, sorted; directories end in "/".
// Empty when `root` does not exist.
std::vector<std::string> treeOf(const std::string& root) {
  std::vector<std::string> paths;
  // The error_code overloads turn a missing or unreadable root into a loop that never starts,
  // where the plain ones would throw. An error while advancing ends the walk early, and the paths
  // collected so far are still returned.
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // generic_string gives "/" between the parts on every platform, so expected trees need only
    // one spelling.
    std::string relative = it->path().lexically_relative(root).generic_string();
    // is_directory follows symbolic links, so the second test is what keeps a link to a directory
    // listed without "/". The iterator does not descend into such links by default either.
    if (it->is_directory(error) && !it->is_symlink(error)) {
      relative += "/";
    }
    paths.push_back(relative);
  }
  // Directory iteration has no defined order. Sorting lets callers compare whole vectors, provided
  // that the expected one is sorted the same way.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Makes each path below `root`: a directory when it ends in "/", a FIFO
// when it ends in "|" (the "|" is not part of the name), otherwise an empty
// file.
void makePaths(const std::string& root, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // The emptiness test has to come first, because back() on an empty string is undefined.
    if (!path.empty() && path.back() == '/') {
      // Missing parents are made as well, and a directory that already exists is no error, so
      // "src/inner/" can follow an earlier "src/".
      fs::create_directories(root + "/" + path);
#ifndef _WIN32
    } else if (!path.empty() && path.back() == '|') {
      // A failed assertion here leaves only this function; the calling test records the failure
      // but carries on with its next statement. mkfifo makes no parents, so a FIFO's directory has
      // to come earlier in the list.
      ASSERT_EQ(mkfifo((root + "/" + path.substr(0, path.size() - 1)).c_str(), 0644), 0);
#endif
    } else {
      writeFile(root + "/" + path, "");
    }
  }
}

// ---- The command line ----

// Every configuration file of the command-line runs sets SOURCEDIR to a
// directory of its own, so the console shows which file was read.
const std::string kLongConfigName = std::string(200, 'c') + ".cfg";

// One configuration file and the source directory it names. The directories must differ from file
// to file, or the console could not tell which file was read.
struct ConfigFileFixture {
  std::string fileName;
  std::string directory;
};

// "-help" is here as a file name, to show that the word after "-cfg" is taken as a name even when
// it looks like an option. The long name has 204 characters, 200 of them "c", to show that names
// of that length are not cut. "tomewright.cfg" is the file read when no "-cfg" is given.
const std::vector<ConfigFileFixture> kConfigFiles = {
    {"tomewright.cfg", "default"}, {"a.cfg", "a"}, {"b.cfg", "b"}, {"-help", "help"},
    {kLongConfigName, "long"},
};

// The console of a normal run that read the configuration file of `directory`.
std::string runThatRead(const std::string& directory) {
  // The two setting lines come in the order of the keys in the file, so this text depends on the
  // test writing SOURCEDIR before OutputHTML. The program adds the "/" behind the directory: "a"
  // is reported as "a/".
  return "Setting Base Directory to " + directory + "/\n" + "doHTML set to false\n" +
         scanLines({directory + "/"});
}

struct CommandLineCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there, such as letters and digits.
  std::string name;
  std::vector<std::string> arguments;  // after the program name
  std::string expectedOutput;          // "@T@" for the scratch directory
  // In this table 0 stands for a finished run or for usage that was asked for, 1 for a
  // configuration file that cannot be read, and 2 for a wrong argument, where the usage follows
  // the error line.
  int expectedExit;
};

// GoogleTest prints a parameter with this operator when a case fails; without it the report would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CommandLineCase& c) { return out << c.name; }

// Most rows start with "x" because the program skips its first argument. {"-help"} therefore gives
// a normal run while {"x", "-help"} prints the usage, and in {"-cfg", "a.cfg"} the option is
// skipped and "a.cfg" is the argument complained about. The strings are built during static
// initialisation, so kLongConfigName has to stay defined above this table.
const std::vector<CommandLineCase> kCommandLineCases = {
    {"NoArgument", {}, runThatRead("default"), 0},
    {"OneArgumentIgnored", {"x"}, runThatRead("default"), 0},
    {"HelpAloneIsIgnored", {"-help"}, runThatRead("default"), 0},
    {"Help", {"x", "-help"}, kUsage, 0},
    {"HelpWithoutHyphen", {"x", "help"}, kUsage, 0},
    {"HelpAfterConfigFile", {"x", "-cfg", "a.cfg", "-help"}, kUsage, 0},
    {"LaterConfigFileWins", {"x", "-cfg", "a.cfg", "-cfg", "b.cfg"}, runThatRead("b"), 0},
    {"CfgWithoutHyphen", {"x", "cfg", "a.cfg"}, runThatRead("a"), 0},
    {"ConfigNameIsNotClassified", {"x", "-cfg", "-help"}, runThatRead("help"), 0},
    {"LongConfigName", {"x", "-cfg", kLongConfigName}, runThatRead("long"), 0},
    {"HelpInOtherCase",
     {"x", "-HELP"},
     "Unrecognized argument (-HELP)! Check your arguments\n" + std::string(kUsage),
     2},
    {"NoPrefixAccepted",
     {"x", "-cfga.cfg"},
     "Unrecognized argument (-cfga.cfg)! Check your arguments\n" + std::string(kUsage),
     2},
    {"FirstArgumentSkipped",
     {"-cfg", "a.cfg"},
     "Unrecognized argument (a.cfg)! Check your arguments\n" + std::string(kUsage),
     2},
    {"BogusAfterConfigFile",
     {"x", "-cfg", "a.cfg", "bogus"},
     "Unrecognized argument (bogus)! Check your arguments\n" + std::string(kUsage),
     2},
    {"CfgWithoutFileName",
     {"x", "-cfg"},
     "Missing file name after (-cfg)! Check your arguments\n" + std::string(kUsage),
     2},
    {"BareCfgWithoutFileName",
     {"x", "cfg"},
     "Missing file name after (cfg)! Check your arguments\n" + std::string(kUsage),
     2},
    {"SecondCfgWithoutFileName",
     {"x", "-cfg", "a.cfg", "-cfg"},
     "Missing file name after (-cfg)! Check your arguments\n" + std::string(kUsage),
     2},
    {"MissingConfigFile", {"x", "-cfg", "missing.cfg"}, "Invalid configuration file\n", 1},
};

class DriverCommandLine : public testing::TestWithParam<CommandLineCase> {};

// Each case gets all the configuration files and all their directories, so the arguments alone
// decide which one is read and a wrong choice shows up as another base directory.
TEST_P(DriverCommandLine, ConsoleAndExitStatus) {
  const CommandLineCase& c = GetParam();
  ScopedTempDir tmp;
  for (const ConfigFileFixture& config : kConfigFiles) {
    // With the HTML output off and no DOCDIR given, a normal run has nothing to write, which the
    // comparison of the trees below relies on.
    writeFile(tmp / config.fileName, "SOURCEDIR=" + config.directory + "\nOutputHTML=0\n");
    fs::create_directory(tmp / config.directory);
  }
  // Taken after the fixtures are in place and before the program starts, so that a difference can
  // only come from the run.
  std::vector<std::string> before = treeOf(tmp.path());

  RunResult run = runTomewright(c.arguments, tmp.path());

  EXPECT_EQ(run.output, platformConsole(withRoot(c.expectedOutput, canonicalPath(tmp))));
  EXPECT_EQ(run.exitStatus, c.expectedExit);
  // Holds for the runs that print the usage or fail as well as for the normal ones: none may add
  // or remove a path. Only names are compared, not contents.
  EXPECT_EQ(treeOf(tmp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverCommandLine, testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// ---- The configuration file ----

// Each run starts in a scratch directory holding "src/", the paths of
// `setup` and, when `config` holds bytes, "tomewright.cfg" with them.
struct ConfigCase {
  const char* name;
  // An empty string and no value are different cases: "" writes an empty file, which leaves the
  // defaults in force, while std::nullopt writes none, so the run fails unless `setup` supplies
  // something readable under that name.
  std::optional<std::string> config;  // "@T@" for the scratch directory
  // Each path is also expected in the final tree, so every parent directory needs an entry of its
  // own. "src/" must not be repeated here, because the test adds it already and the expected tree
  // would then hold it twice.
  std::vector<std::string> setup;     // directories end in "/", FIFOs in "|"
  std::string expectedOutput;         // "@T@" for the scratch directory
  int expectedExit;
  // Each new level needs its own entry: DOCDIR=../out/deep/er, taken from "src/", adds "out/",
  // "out/deep/" and "out/deep/er/". The order does not matter, since the test sorts.
  std::vector<std::string> created;  // paths the run adds to the scratch directory
};

std::ostream& operator<<(std::ostream& out, const ConfigCase& c) { return out << c.name; }

// The console of a run whose configuration enters "src" and turns the HTML
// output off, before any further lines.
const std::string kSrcNoHtml = "Setting Base Directory to src/\ndoHTML set to false\n";

// The HTML writer's console lines for a catalogue without entries.
const std::vector<ConfigCase> kConfigCases = {
    {"EmptyFileKeepsDefaults",
     "",
     {},
     scanLines({"", "src/"}) + kEmptyHtmlRun,
     0,
     {"datablocks.html", "events.html", "functions.html", "index.html", "objects.html", "vars.html"}},
    {"CommentsSkipped",
     "// settings\n/x=1\n/OutputText=1\n//SOURCEDIR=elsewhere\nSOURCEDIR=src\nOutputHTML=0\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"OutputTextPrintsEachValue",
     "SOURCEDIR=src\nOutputHTML=0\nOutputText=1\nOutputText=false\n",
     {},
     kSrcNoHtml + "doTXT set to true\ndoTXT set to false\n" + scanLines({"src/"}),
     0,
     {}},
    {"RepeatedKeyPrintsAgain",
     "SOURCEDIR=src\nOutputHTML=false\nOutputHTML=false",
     {},
     "Setting Base Directory to src/\ndoHTML set to false\ndoHTML set to false\n" + scanLines({"src/"}),
     0,
     {}},
    {"UnacceptedBooleansIgnored",
     "SOURCEDIR=src\nOutputHTML=0\nOutputHTML=TRUE\nOutputHTML=yes\nOutputHTML=true \nOutputHTML= 1\n"
     "OutputText=True\nOutputText=2\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"BlanksAroundKeyMakeNoKey",
     "SOURCEDIR=src\nOutputHTML=0\nDOCDIR = ..\\doc\nDOCDIR =out\n DOCDIR=out\nOutputHTML =1\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"ValueKeepsLaterEquals",
     "SOURCEDIR=src\nOutputHTML=0\nDOCDIR=a=b\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {"src/a=b/"}},
    {"LeadingEqualsSkipped",
     "SOURCEDIR=src\nOutputHTML=0\n=OutputText=1\n===OutputText=0\n",
     {},
     kSrcNoHtml + "doTXT set to true\ndoTXT set to false\n" + scanLines({"src/"}),
     0,
     {}},
    {"KeysAreCaseSensitive",
     "SOURCEDIR=src\nOutputHTML=0\ndocdir=x\nDocDir=y\nsourcedir=..\nOUTPUTTEXT=1\nOutputtext=1\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"CarriageReturnLineFeed",
     "// settings\r\nSOURCEDIR=src\r\nOutputHTML=0\r\nOutputText=0\r\nDOCDIR=out\r\n",
     {},
     kSrcNoHtml + "doTXT set to false\n" + scanLines({"src/"}),
     0,
     {"src/out/"}},
    {"RelativeSourceDirsCompound",
     "DOCDIR=out\nSOURCEDIR=src\nSOURCEDIR=inner\nOutputHTML=0\n",
     {"src/inner/"},
     "Setting Base Directory to src/\nSetting Base Directory to inner/\ndoHTML set to false\n" +
         scanLines({"src/inner/"}),
     0,
     {"src/inner/out/"}},
    {"BackslashSeparators",
     "SOURCEDIR=src\\inner\nOutputHTML=0\nDOCDIR=..\\docs\\html\\\n",
     {"src/inner/"},
     "Setting Base Directory to src/inner/\ndoHTML set to false\n" + scanLines({"src/inner/"}),
     0,
     {"src/docs/", "src/docs/html/"}},
    {"MixedSeparatorsKeepTheirTrailingOne",
     "SOURCEDIR=.\\src/\nSOURCEDIR=inner\\\nOutputHTML=0\n",
     {"src/inner/"},
     "Setting Base Directory to ./src/\nSetting Base Directory to inner/\ndoHTML set to false\n" +
         scanLines({"src/inner/"}),
     0,
     {}},
    {"AbsoluteSourceDir",
     "SOURCEDIR=@T@\\src\nOutputHTML=0\n",
     {},
     "Setting Base Directory to @T@/src/\ndoHTML set to false\n" + scanLines({"src/"}),
     0,
     {}},
    {"SourceDirMissingEndsTheRun",
     "OutputHTML=0\nDOCDIR=out\nSOURCEDIR=missing\\dir\nOutputText=1\n",
     {},
     "doHTML set to false\nSetting Base Directory to missing/dir/\nCannot open source directory: "
     "missing/dir/\n",
     1,
     {}},
    {"SourceDirIsAFile",
     "SOURCEDIR=engine.h\nOutputHTML=0\n",
     {"engine.h"},
     "Setting Base Directory to engine.h/\nCannot open source directory: engine.h/\n",
     1,
     {}},
    {"LaterSourceDirMissing",
     "SOURCEDIR=src\nSOURCEDIR=../nowhere\nOutputHTML=0\n",
     {},
     "Setting Base Directory to src/\nSetting Base Directory to ../nowhere/\n"
     "Cannot open source directory: ../nowhere/\n",
     1,
     {}},
    {"DocDirCreatedWithParents",
     "SOURCEDIR=src\nOutputHTML=0\nOutputText=0\nDOCDIR=../out/deep/er\n",
     {},
     kSrcNoHtml + "doTXT set to false\n" + scanLines({"src/"}),
     0,
     {"out/", "out/deep/", "out/deep/er/"}},
    {"DocDirUnderAFile",
     "SOURCEDIR=src\nOutputHTML=0\nDOCDIR=..\\blocker\\doc\n",
     {"blocker"},
     kSrcNoHtml + scanLines({"src/"}) + "Cannot open documentation directory: ..\\blocker\\doc\n",
     1,
     {}},
    {"DocDirIsAFile",
     "SOURCEDIR=src\nOutputHTML=0\nDOCDIR=../blocker\n",
     {"blocker"},
     kSrcNoHtml + scanLines({"src/"}) + "Cannot open documentation directory: ../blocker\n",
     1,
     {}},
    {"LastDocDirWins",
     "SOURCEDIR=src\nOutputHTML=0\nDOCDIR=first\nDOCDIR=second\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {"src/second/"}},
    {"DocDirWithoutSourceDir",
     "OutputHTML=0\nDOCDIR=out\n",
     {},
     "doHTML set to false\n" + scanLines({"", "src/"}),
     0,
     {"out/"}},
    {"EmptyValuesIgnored",
     "SOURCEDIR=src\nSOURCEDIR=\nDOCDIR=out\nDOCDIR=\nOutputHTML=0\nOutputHTML=\nOutputText=\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {"src/out/"}},
    {"KeylessLinesIgnored",
     "\n=\n===\nSOURCEDIR\nDOCDIR\nOutputText\n\nSOURCEDIR=src\nOutputHTML=0\n\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"ByteOrderMarkSkipped",
     "\xEF\xBB\xBFSOURCEDIR=src\nOutputHTML=0\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"ByteOrderMarkBeforeComment",
     "\xEF\xBB\xBF//SOURCEDIR=elsewhere\r\nSOURCEDIR=src\r\nOutputHTML=0\r\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"ByteOrderMarkOnly",
     "\xEF\xBB\xBF",
     {},
     scanLines({"", "src/"}) + kEmptyHtmlRun,
     0,
     {"datablocks.html", "events.html", "functions.html", "index.html", "objects.html", "vars.html"}},
    {"SecondByteOrderMarkIsText",
     "\xEF\xBB\xBF\xEF\xBB\xBFOutputHTML=0\nSOURCEDIR=src\nOutputText=1\n",
     {},
     "Setting Base Directory to src/\ndoTXT set to true\n" + scanLines({"src/"}) + kEmptyHtmlRun + kTextRun,
     0,
     {"src/datablocks.html", "src/datablocks.txt", "src/events.html", "src/events.txt", "src/functions.html",
      "src/functions.txt", "src/index.html", "src/objects.html", "src/objects.txt", "src/vars.html",
      "src/vars.txt"}},
    {"ByteOrderMarkOnALaterLineIsText",
     "SOURCEDIR=src\nOutputHTML=0\n\xEF\xBB\xBFOutputText=1\nOutputText=1\xEF\xBB\xBF\n\xEF\xBB\xBF\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"PartialByteOrderMarkIsText",
     "\xEF\xBBSOURCEDIR=elsewhere\nSOURCEDIR=src\nOutputHTML=0\n",
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"NulEndsTheLine",
     "SOURCEDIR=src\nOutputHTML=0\nOutputText=1\0junk\nOutputText=0\0\r\nOutputText=1\r\0\n"
     "\0SOURCEDIR=elsewhere\nDOCDIR=out\0=x\n"s,
     {},
     kSrcNoHtml + "doTXT set to true\ndoTXT set to false\n" + scanLines({"src/"}),
     0,
     {"src/out/"}},
    {"NulLineFirst",
     "\0SOURCEDIR=elsewhere\nSOURCEDIR=src\nOutputHTML=0\n\0"s,
     {},
     kSrcNoHtml + scanLines({"src/"}),
     0,
     {}},
    {"ConfigIsADirectory", std::nullopt, {"tomewright.cfg/"}, "Invalid configuration file\n", 1, {}},
#ifndef _WIN32
    {"ConfigIsAFifo", std::nullopt, {"tomewright.cfg|"}, "Invalid configuration file\n", 1, {}},
#endif
    {"ConfigMissing", std::nullopt, {}, "Invalid configuration file\n", 1, {}},
};

// The cases fix how paths build on each other. A relative SOURCEDIR starts from the one before it,
// so "src" and then "inner" ends in "src/inner/". DOCDIR is resolved only after the last
// SOURCEDIR, even when its line comes first: "out" in that same file becomes "src/inner/out/". Of
// several DOCDIR lines only the last one creates a directory.
class DriverConfig : public testing::TestWithParam<ConfigCase> {};

TEST_P(DriverConfig, ConsoleExitStatusAndDirectories) {
  const ConfigCase& c = GetParam();
  ScopedTempDir tmp;
  // The same resolved root goes into the configuration and into the expected console, so a case
  // with an absolute SOURCEDIR of "@T@\src" sees one spelling in both.
  std::string root = canonicalPath(tmp);
  std::vector<std::string> expectedTree = {"src/"};
  makePaths(tmp.path(), {"src/"});
  makePaths(tmp.path(), c.setup);
  // The loop works on a copy because the "|" is cut off for the comparison: treeOf lists a FIFO
  // under its bare name, so "tomewright.cfg|" is expected as "tomewright.cfg".
  for (std::string path : c.setup) {
    if (path.back() == '|') {
      path.pop_back();
    }
    expectedTree.push_back(path);
  }
  // Where the configuration is a directory or a FIFO, `config` has no value and the path has
  // already entered the expected tree through `setup`.
  if (c.config) {
    writeFile(tmp / "tomewright.cfg", withRoot(*c.config, root));
    expectedTree.push_back("tomewright.cfg");
  }
  expectedTree.insert(expectedTree.end(), c.created.begin(), c.created.end());
  // treeOf returns sorted paths, while these were gathered as "src/", setup, configuration file
  // and created paths; without the sort equal trees could compare unequal.
  std::sort(expectedTree.begin(), expectedTree.end());

  // No arguments are passed, so the program falls back to "tomewright.cfg" in the scratch
  // directory.
  RunResult run = runTomewright({}, tmp.path());

  EXPECT_EQ(run.output, platformConsole(withRoot(c.expectedOutput, root)));
  EXPECT_EQ(run.exitStatus, c.expectedExit);
  // The trees must match exactly, so an unexpected file fails the case just as a missing one does.
  // This also shows that a failing run leaves no half-made output directory.
  EXPECT_EQ(treeOf(tmp.path()), expectedTree);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverConfig, testing::ValuesIn(kConfigCases),
                         [](const testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

// Windows' ANSI directory calls stop at MAX_PATH (260) characters.
#ifndef _WIN32
TEST(DriverConfigLongLines, PathsAreReadWhole) {
  ScopedTempDir tmp;
  std::string sourceDir = "src";
  std::string docDir = "../doc";
  // Forty levels make sourceDir 793 characters long: 3 for "src", 40 times 18 for the fixed part
  // of each level, and 70 digits. Each single name stays short, so it is the whole line and path
  // that are long, not one component.
  for (int i = 0; i < 40; ++i) {
    sourceDir += "/source-directory-" + std::to_string(i);
    // Backslashes are used only here, so the run has to convert them over the full length of the
    // value as well.
    docDir += "\\output-directory-" + std::to_string(i);
  }
  // Only the source side is made in advance; the output directories must come from the run.
  fs::create_directories(tmp / sourceDir);
  writeFile(tmp / "tomewright.cfg", "SOURCEDIR=" + sourceDir + "\nDOCDIR=" + docDir + "\nOutputHTML=0\n");
  // Guards the point of the test: if the loop were shortened, the check would fail instead of
  // passing with an ordinary path.
  ASSERT_GT(sourceDir.size(), 700u);

  RunResult run = runTomewright({}, tmp.path());

  std::string root = canonicalPath(tmp);
  EXPECT_EQ(run.output, "Setting Base Directory to " + sourceDir + "/\ndoHTML set to false\n" +
                            withRoot(scanLines({sourceDir + "/"}), root));
  EXPECT_EQ(run.exitStatus, 0);
  // Drops the leading "../", which the check below puts back behind the source directory. The
  // output is thus looked for relative to the deepest source directory, which places "doc" beside
  // "source-directory-39".
  std::string createdDocDir = docDir.substr(3);
  std::replace(createdDocDir.begin(), createdDocDir.end(), '\\', '/');
  EXPECT_TRUE(fs::is_directory(tmp / (sourceDir + "/../" + createdDocDir)));
}

#endif

// Permissions, pipes and signals are POSIX's.
#ifndef _WIN32

// ---- Directories and files the program may not enter or read ----

struct PermissionCase {
  const char* name;
  const char* config;
  const char* lockedPath;  // made unreadable and unenterable (mode 0)
  std::string expectedOutput;
  int expectedExit;
};

std::ostream& operator<<(std::ostream& out, const PermissionCase& c) { return out << c.name; }

// The expected text shows how far each run gets. A locked source directory stops it before the
// walk, whereas a locked output directory is noticed only after the walk's lines are out.
// "../locked" is relative to "src/", so it names the "locked" directory in the scratch directory.
const std::vector<PermissionCase> kPermissionCases = {
    {"UnreadableConfig", "SOURCEDIR=src\nOutputHTML=0\n", "tomewright.cfg", "Invalid configuration file\n",
     1},
    {"SourceDirNotEnterable", "SOURCEDIR=locked\nOutputHTML=0\n", "locked",
     "Setting Base Directory to locked/\nCannot open source directory: locked/\n", 1},
    {"DocDirNotEnterable", "SOURCEDIR=src\nOutputHTML=0\nDOCDIR=../locked\n", "locked",
     kSrcNoHtml + scanLines({"src/"}) + "Cannot open documentation directory: ../locked\n", 1},
};

class DriverPermissions : public testing::TestWithParam<PermissionCase> {};

TEST_P(DriverPermissions, ConsoleAndExitStatus) {
  // Root is not held back by permission bits, so a path of mode 0 would still open and the cases
  // would prove nothing. As root the test needs another user to run the program as, and is skipped
  // when there is none.
  if (runningAsRoot() && !canRunUnprivileged()) {
    GTEST_SKIP() << "running as root without an unprivileged user";
  }
  const PermissionCase& c = GetParam();
  ScopedTempDir tmp;
  // Both directories exist in every case, and only the path named by the case loses its
  // permissions.
  makePaths(tmp.path(), {"src/", "locked/"});
  writeFile(tmp / "tomewright.cfg", c.config);
  // Has to follow the writing of the configuration file, which is itself the locked path in one
  // case. An assertion is used because without the lock the expectations below have no meaning.
  ASSERT_EQ(chmod((tmp / c.lockedPath).c_str(), 0), 0);
  RunOptions options;
  // The user is switched only when the test runs as root; any other user is already bound by the
  // permission bits.
  options.unprivileged = runningAsRoot();

  RunResult run = runTomewright({}, tmp.path(), options);

  EXPECT_EQ(run.output, withRoot(c.expectedOutput, canonicalPath(tmp)));
  EXPECT_EQ(run.exitStatus, c.expectedExit);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverPermissions, testing::ValuesIn(kPermissionCases),
                         [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

// ---- A console nobody reads ----

// The run goes on to write every file; its status says the report was lost.
TEST(DriverClosedConsole, RunStillWritesTheDocumentation) {
  ScopedTempDir tmp;
  makePaths(tmp.path(), {"src/"});
  // Text output is turned on so that there is something to write after the console is lost. DOCDIR
  // is taken from "src/", so the files land in "out" in the scratch directory.
  writeFile(tmp / "tomewright.cfg", "SOURCEDIR=src\nDOCDIR=../out\nOutputHTML=0\nOutputText=1\n");
  RunOptions options;
  options.console = ConsoleTarget::ReaderGone;

  // Only the status is checked, as nobody is there to read the console. An end by SIGPIPE would
  // also stop the files checked next from being complete.
  EXPECT_EQ(runTomewright({}, tmp.path(), options).exitStatus, 1);
  // The list is exact and sorted: five text files, and no HTML page because that output is off.
  // Had the run made no "out" at all, treeOf would return an empty list and the comparison would
  // fail.
  EXPECT_EQ(treeOf(tmp / "out"), (std::vector<std::string>{"datablocks.txt", "events.txt", "functions.txt",
                                                           "objects.txt", "vars.txt"}));
}

#endif

}  // namespace
