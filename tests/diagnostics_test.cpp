// Tests of the run's diagnostics: what reaches standard error, in which
// order and form, and what the warning settings do to it and to the status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "driver/diagnostic_report.h"
#include "driver/program.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/standard_error.h"
#include "tests/support/test_util.h"

namespace {

// What one run leaves behind: the text collected by the two sinks and the value runProgram
// returned. runIn fills it, and the tests mostly compare its strings whole, so a missing, extra or
// reordered line fails them.
struct RunOutcome {
  std::string console;
  std::string errors;
  // No test here expects -1, so an outcome whose status was never assigned cannot pass for a
  // finished run.
  int status = -1;
};

// Runs the program in `dir` on `arguments` (after the program's name), with
// the console and standard error collected.
RunOutcome runIn(const ScopedTempDir& dir, std::vector<std::string> arguments) {
  CurrentDirectoryGuard guard;
  // The tests name tomewright.cfg, src and doc relative to `dir`, so the run has to start there.
  // The check is an EXPECT because GoogleTest's ASSERT macros return without a value and do not
  // compile in a function that returns one.
  EXPECT_EQ(chdir(dir.path().c_str()), 0);
  // The program's name takes argv[0], so the first word a test passes becomes argv[1]. This has to
  // come before the pointers are collected, since inserting moves the strings.
  arguments.insert(arguments.begin(), "tomewright");
  std::vector<const char*> argv;
  // The loop takes references because argv keeps pointers into these very strings; a copy's
  // characters would be gone after each pass. `arguments` must stay unchanged until runProgram
  // returns.
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  RunOutcome outcome;
  // Both sinks are set before the run and point into the local `outcome`.
  setConsoleSink(&outcome.console);
  setStandardErrorSink(&outcome.errors);
  outcome.status =
      runProgram(static_cast<int>(argv.size()), argv.data(), Teardown::Destroy, writesUnderTest());
  // The sinks are reset before returning, so that nothing written later goes through a pointer to
  // a string whose owner may be gone.
  setConsoleSink(nullptr);
  setStandardErrorSink(nullptr);
  return outcome;
}

const char kConfigWithMistakes[] =
    "SourceDir=src\n"
    "DOCDIR = doc\n"
    "OutputText=yes\n"
    "SOURCEDIR\n"
    "OutputHTML=\n"
    "===\n"
    " \t \n"
    "\n"
    "// a comment = is no key\n"
    "SOURCEDIR=src\n"
    "OutputHTML=0\n"
    "Bogus=1\n"
    "outputjson=1\n";

const char kMistakesReported[] =
    "tomewright.cfg:1: warning: unknown key 'SourceDir'; did you mean 'SOURCEDIR'? The line is ignored "
    "[unknown-key]\n"
    "tomewright.cfg:2: warning: unknown key 'DOCDIR '; did you mean 'DOCDIR'? The line is ignored "
    "[unknown-key]\n"
    "tomewright.cfg:3: warning: 'yes' is not a value of OutputText (1, true, 0 or false); the line is "
    "ignored "
    "[bad-value]\n"
    "tomewright.cfg:4: warning: SOURCEDIR has no '=' and no value; the line is ignored [bad-value]\n"
    "tomewright.cfg:5: warning: OutputHTML has an empty value; the line is ignored [bad-value]\n"
    "tomewright.cfg:6: warning: unknown key ''; the line is ignored [unknown-key]\n"
    "tomewright.cfg:12: warning: unknown key 'Bogus'; the line is ignored [unknown-key]\n"
    "tomewright.cfg:13: warning: unknown key 'outputjson'; did you mean 'OutputJSON'? The line is ignored "
    "[unknown-key]\n"
    "tomewright: 8 warnings: 5 unknown-key, 3 bad-value\n";

// Warnings alone leave the status at 0. The console is compared only up to "---Scanning", where
// the echo of the settings ends. Were that marker absent, find would return npos, substr would
// give the whole console, and the comparison would fail without an exception.
TEST(Diagnostics, ConfigurationMistakesAreReportedInLineOrderAndChangeNothingElse) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", kConfigWithMistakes);
  // Gives the run a src directory to enter. An empty file declares nothing, so it adds no warning
  // of its own.
  writeFile(dir / "src/empty.txt", "");
  RunOutcome run = runIn(dir, {});
  EXPECT_EQ(run.errors, kMistakesReported);
  EXPECT_EQ(run.status, 0);
  // The console is that of the two lines that were applied.
  EXPECT_EQ(run.console.substr(0, run.console.find("---Scanning")),
            "Setting Base Directory to " + platformPath("src/") + "\ndoHTML set to false\n");
}

// The settings under test come after all the mistakes, yet they decide whether those earlier
// mistakes are printed. A warning therefore cannot be written the moment its line is read; it has
// to wait until the configuration is finished.
TEST(Diagnostics, WarningSettingsGovernStandardErrorAndTheStatusWhereverTheyStand) {
  struct Case {
    const char* settings;
    const char* errors;
    int status;
  };
  const Case cases[] = {
      {"Warnings=0\n", "", 0},
      {"Warnings=false\nWarnings=1\n", kMistakesReported, 0},
      {"WarningsAsErrors=1\n", kMistakesReported, 1},
      // The run fails because of its warnings, so their count is said even
      // though the warnings themselves are not.
      {"WarningsAsErrors=true\nWarnings=0\n", "tomewright: 8 warnings: 5 unknown-key, 3 bad-value\n", 1},
      {"Warnings=0\nWarningsAsErrors=0\n", "", 0},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    // The conversion to std::string is needed because two character pointers cannot be added. Each
    // case gets its own directory, so no output of an earlier case is in the way.
    writeFile(dir / "tomewright.cfg", std::string(kConfigWithMistakes) + c.settings);
    writeFile(dir / "src/empty.txt", "");
    RunOutcome run = runIn(dir, {});
    EXPECT_EQ(run.errors, c.errors) << c.settings;
    EXPECT_EQ(run.status, c.status) << c.settings;
    // Neither setting has a console line.
    EXPECT_EQ(run.console.find("Warnings"), std::string::npos) << c.settings;
  }
}

// WarningsAsErrors needs at least one warning to act on. With none, the status stays 0 and not
// even a count line is written.
TEST(Diagnostics, WithoutDiagnosticsWarningsAsErrorsKeepsTheStatus) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "SOURCEDIR=src\nOutputHTML=0\nWarningsAsErrors=1\n");
  writeFile(dir / "src/empty.txt", "");
  RunOutcome run = runIn(dir, {});
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

// There are three outcomes. A word for help or cfg gets a warning with the form that works, even
// without its hyphen; another word that begins with a hyphen gets the warning alone; the rest get
// nothing. Case matters: "-HELP" is warned about only for its hyphen, and "Help" not at all.
TEST(Diagnostics, AFirstArgumentThatLooksLikeAnOptionIsNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* errors;
  };
  // With {"-help"} the word is argv[1], which is skipped, hence the warning. With {"x", "-help"}
  // it is argv[2] and standard error stays empty. In {"cfg", "x", "-help"} only the first word is
  // reported, although a working option follows.
  const Case cases[] = {
      {{"-help"},
       "tomewright: warning: the first argument ('-help') is never examined; options go after it, as in: "
       "tomewright x -help [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"help"},
       "tomewright: warning: the first argument ('help') is never examined; options go after it, as in: "
       "tomewright x -help [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"--help"},
       "tomewright: warning: the first argument ('--help') is never examined; options go after it, as in: "
       "tomewright x -help [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"-h"},
       "tomewright: warning: the first argument ('-h') is never examined; options go after it, as in: "
       "tomewright x -help [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"cfg", "x", "-help"},
       "tomewright: warning: the first argument ('cfg') is never examined; options go after it, as in: "
       "tomewright x -cfg FILE [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"-cfg"},
       "tomewright: warning: the first argument ('-cfg') is never examined; options go after it, as in: "
       "tomewright x -cfg FILE [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"--cfg"},
       "tomewright: warning: the first argument ('--cfg') is never examined; options go after it, as in: "
       "tomewright x -cfg FILE [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      // Any other option-like word gets no suggestion: no form would work.
      {{"-"},
       "tomewright: warning: the first argument ('-') is never examined [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"--verbose"},
       "tomewright: warning: the first argument ('--verbose') is never examined [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"-HELP"},
       "tomewright: warning: the first argument ('-HELP') is never examined [ignored-argument]\n"
       "tomewright: 1 warning: 1 ignored-argument\n"},
      {{"x", "-help"}, ""},
      {{"helpme"}, ""},
      {{"Help"}, ""},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    // Both settings are accepted ones, so whatever reaches standard error comes from the
    // arguments.
    writeFile(dir / "tomewright.cfg", "SOURCEDIR=src\nOutputHTML=0\n");
    writeFile(dir / "src/empty.txt", "");
    RunOutcome run = runIn(dir, c.arguments);
    // The first argument labels a failure, so each case needs at least one.
    EXPECT_EQ(run.errors, c.errors) << c.arguments[0];
  }
}

// The reasons are the C library's words, which Windows words otherwise.
#ifndef _WIN32
TEST(Diagnostics, FailuresNameTheFileAndTheSystemsReasonWhateverWarningsSays) {
  struct Case {
    const char* name;
    // Null means that no tomewright.cfg is written. The cases that use it name another file with
    // -cfg.
    const char* config;
    std::vector<std::string> arguments;
    const char* errors;
    int status;
  };
  // Errors are printed even under Warnings=0, and each case ends with status 1. None of them has a
  // closing count of lost files: a directory that cannot be entered or made stops the work before
  // single files are attempted, and so only the directory is named.
  const Case cases[] = {
      {"configuration file",
       nullptr,
       {"x", "-cfg", "missing.cfg"},
       "tomewright: error: cannot open the configuration file missing.cfg: No such file or directory\n",
       1},
      {"configuration directory",
       nullptr,
       {"x", "-cfg", "src"},
       "tomewright: error: cannot open the configuration file src: Is a directory\n",
       1},
      {"source directory",
       "Warnings=0\nSOURCEDIR=nowhere\n",
       {},
       "tomewright: error: cannot enter the source directory nowhere/: No such file or directory\n",
       1},
      // Reading stops at the unusable directory; a warning setting below it
      // still governs the whole run.
      {"warning setting after the stop",
       "Bogus=1\nSOURCEDIR=nowhere\nWarnings=0\n",
       {},
       "tomewright: error: cannot enter the source directory nowhere/: No such file or directory\n",
       1},
      {"documentation directory",
       "Warnings=0\nSOURCEDIR=src\nDOCDIR=plain.txt\n",
       {},
       "tomewright: error: cannot enter or create the documentation directory plain.txt: Not a directory\n",
       1},
      // A directory that cannot be created is named once with its own
      // reason, and none of the files that would have gone into it is tried.
      {"documentation directory below a file",
       "SOURCEDIR=src\nDOCDIR=plain.txt/doc/deeper\nOutputText=1\n",
       {},
       "tomewright: error: cannot enter or create the documentation directory plain.txt/doc/deeper: Not a "
       "directory\n",
       1},
      {"site directory",
       "SOURCEDIR=src\nOutputHTML=0\nOutputSite=1\nDOCDIR=../doc\n",
       {},
       "tomewright: error: cannot create the reference site's directory site: Not a directory\n",
       1},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    if (c.config != nullptr) {
      writeFile(dir / "tomewright.cfg", c.config);
    }
    // These two empty files are the obstacles. A relative DOCDIR is taken from the source
    // directory, so with SOURCEDIR=src the value plain.txt means src/plain.txt, a file where a
    // directory is wanted, and ../doc means doc, in which the name "site" is already taken by a
    // file.
    writeFile(dir / "src/plain.txt", "");
    writeFile(dir / "doc/site", "");
    RunOutcome run = runIn(dir, c.arguments);
    EXPECT_EQ(run.errors, c.errors) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
  }
}

// The console of a site directory that cannot be made is that of a site
// whose files all failed; nothing goes into the directory's place.
TEST(Diagnostics, ASiteDirectoryThatCannotBeMadeKeepsTheConsole) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "SOURCEDIR=src\nOutputHTML=0\nOutputSite=1\nDOCDIR=../doc\n");
  writeFile(dir / "src/plain.txt", "");
  // The file has content so that the test can tell an untouched file from one that was emptied or
  // replaced; it is read back after the run.
  writeFile(dir / "doc/site", "a file in the way");
  RunOutcome run = runIn(dir, {});
  // The run prints the scanned directory as an absolute path with symbolic links resolved, so the
  // expected text is built from the canonical path. A temporary directory reached through a link
  // would otherwise be spelled differently.
  const std::string root = std::filesystem::canonical(dir.path()).string() + "/src/";
  EXPECT_EQ(run.console,
            "Setting Base Directory to src/\ndoHTML set to false\ndoSite set to true\n"
            "---Scanning Halcyne Directory---\n |-Scanning Directory: " +
                root + "\n----------------------------\nWriting site\nOutfile creation failed\n");
  EXPECT_EQ(readFile(dir / "doc/site"), "a file in the way");
  EXPECT_EQ(run.status, 1);
}

// Files lost for several reasons: the closing line counts them by reason,
// the most frequent first, reasons of one count in the order first met.
TEST(Diagnostics, TheClosingLineCountsTheLostFilesByReason) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "Warnings=0\nSOURCEDIR=src\nDOCDIR=../out\n");
  // One function is enough to give the run a page of its own, spin.html, beside the index pages
  // that are blocked below.
  writeFile(dir / "src/a.cc", "ConsoleFunction(spin, void, 2, 2, \"u\")\n");
  // Writing a file beneath objects.html makes that name a directory, which cannot be opened for
  // writing.
  writeFile(dir / "out/objects.html/keep", "");
  writeFile(dir / "out/events.html/keep", "");
  // /dev/full can be opened, but writing to it fails for lack of space. This is how the test
  // reaches "cannot write" as opposed to "cannot create".
  ASSERT_EQ(symlink("/dev/full", (dir / "out/spin.html").c_str()), 0);
  // Opening a FIFO for writing normally waits until a reader comes, and here none does. The
  // expected error is that of a non-blocking open, which fails at once; with a blocking one the
  // test would hang.
  ASSERT_EQ(mkfifo((dir / "out/vars.html").c_str(), 0600), 0);
  RunOutcome run = runIn(dir, {});
  // The two directories share a reason and so lead with a count of 2. The other two reasons count
  // 1 each, and spin.html failed before vars.html, so its reason is listed first. Warnings=0
  // silences neither the errors nor the closing line.
  EXPECT_EQ(
      run.errors,
      "tomewright: error: cannot write spin.html: No space left on device\n"
      "tomewright: error: cannot create objects.html: Is a directory\n"
      "tomewright: error: cannot create events.html: Is a directory\n"
      "tomewright: error: cannot create vars.html: No such device or address (a FIFO with no reader)\n"
      "tomewright: 4 files could not be written: 2 Is a directory, 1 No space left on device, 1 No such "
      "device or address (a FIFO with no reader)\n");
  EXPECT_EQ(run.status, 1);
}

// A source file that cannot be read is a diagnostic in scan order, which
// WarningsAsErrors turns into a failed run; the console is as before.
TEST(Diagnostics, ASourceThatCannotBeReadIsReportedInScanOrder) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "SOURCEDIR=src\nOutputHTML=0\nWarningsAsErrors=1\n");
  writeFile(dir / "src/a.cc", "// 1\nConsoleFunction()\n");
  // The name ends like a header's, so the scan picks the FIFO up. It must be refused as no regular
  // file, because reading from a FIFO without a writer would block.
  ASSERT_EQ(mkfifo((dir / "src/pipe.h").c_str(), 0600), 0);
  RunOutcome run = runIn(dir, {});
  const std::string root = std::filesystem::canonical(dir.path()).string() + "/src";
  const std::string fileLines = "   |-Scanning File: a.cc\n";
  const std::string pipeLines = "   |-Scanning File: pipe.h\n   |-Cannot open file: pipe.h\n";
  // Which of the two the walk met first shows on the console.
  const bool pipeFirst = run.console.find("pipe.h") < run.console.find("a.cc");
  // Directory listings have no fixed order, so the expected text is put together for the order
  // this run happened to meet.
  const std::string walk = pipeFirst ? pipeLines + fileLines : fileLines + pipeLines;
  EXPECT_EQ(run.console,
            "Setting Base Directory to src/\ndoHTML set to false\n"
            "---Scanning Halcyne Directory---\n |-Scanning Directory: " +
                root + "/\n" + walk + "----------------------------\n");
  const std::string missing =
      root +
      "/a.cc:2: warning: this ConsoleFunction line has no token to name its entry, so none is made "
      "[missing-name]\n";
  const std::string unreadable = root +
                                 "/pipe.h: warning: this source file cannot be read (Not a regular file), so "
                                 "none of its declarations is documented [unreadable-source]\n";
  // The unreadable file appears twice: as an error with the system-level reason, ahead of the
  // warnings in either order, and as a warning in its place in the scan. The count line does not
  // follow the scan: unreadable-source stands before missing-name whichever file came first.
  EXPECT_EQ(run.errors, "tomewright: error: cannot read the source file " + root +
                            "/pipe.h: Not a regular file\n" +
                            (pipeFirst ? unreadable + missing : missing + unreadable) +
                            "tomewright: 2 warnings: 1 unreadable-source, 1 missing-name\n");
  EXPECT_EQ(run.status, 1);
}

// The count of lost files is one of attempts, not of distinct names. Three declarations of spin
// each try to write spin.html, which makes 3 failures; functions.html and vars.txt add one each,
// for 5 in all.
TEST(Diagnostics, EveryFailedAttemptAtAFileHasItsOwnLine) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "Warnings=0\nSOURCEDIR=src\nDOCDIR=../out\nOutputText=1\n");
  writeFile(dir / "src/a.cc",
            "ConsoleFunction(spin, void, 2, 2, \"u\")\nConsoleFunction(spin, void, 2, 2, \"u\")\n"
            "ConsoleFunction(spin, void, 2, 2, \"u\")\n");
  ASSERT_EQ(mkfifo((dir / "src/pipe.h").c_str(), 0600), 0);
  // Directories where the pages and files would go.
  for (const char* blocked : {"out/spin.html/", "out/functions.html/", "out/vars.txt/"}) {
    writeFile(dir / (std::string(blocked) + "keep"), "");
  }
  RunOutcome run = runIn(dir, {});
  std::string root = std::filesystem::canonical(dir.path()).string() + "/src";
  std::string errors = run.errors;
  // The walk's listing order decides where the source file's line stands.
  std::string sourceLine =
      "tomewright: error: cannot read the source file " + root + "/pipe.h: Not a regular file\n";
  // This has to be an ASSERT: if the line were absent, find would return npos and the erase below
  // would throw.
  ASSERT_NE(errors.find(sourceLine), std::string::npos) << errors;
  // With the one line of variable position taken out, the rest can be compared as a fixed text.
  errors.erase(errors.find(sourceLine), sourceLine.size());
  EXPECT_EQ(errors,
            "tomewright: error: cannot create spin.html: Is a directory\n"
            "tomewright: error: cannot create spin.html: Is a directory\n"
            "tomewright: error: cannot create spin.html: Is a directory\n"
            "tomewright: error: cannot create functions.html: Is a directory\n"
            "tomewright: error: cannot create vars.txt: Is a directory\n"
            // After the warnings, which are off here, the count of the files lost.
            "tomewright: 5 files could not be written: 5 Is a directory\n");
  EXPECT_EQ(run.status, 1);
  // The console is as before: three creation failures for the pages, nothing for the others.
  std::size_t failures = 0;
  // Each search starts one character past the last hit, so an occurrence is counted once and the
  // loop ends.
  for (std::size_t at = run.console.find("Outfile creation failed"); at != std::string::npos;
       at = run.console.find("Outfile creation failed", at + 1)) {
    ++failures;
  }
  EXPECT_EQ(failures, 3u);
}
#endif

TEST(Diagnostics, WhatTheDocumentationLosesIsReportedWhereItWasRead) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "SOURCEDIR=src\nDOCDIR=../out\n");
  writeFile(dir / "src/core/a.cc",
            "// line 1\r\n"
            "ConsoleFunction()\r\n"                                            // 2: no name
            "IMPLEMENT_CONOBJECT(Widget);\n"                                   // 3
            "\taddField(\"speed\", TypeF32, Offset(s, Widget), s, Widget);\n"  // 4
            "addField(\"lost\", TypeF32, Offset(x, Nobody), x, Nobody);\r"     // 5, a lone CR
            "\n"
            "ConsoleMethod(WidgetData, launch, void, 2, 2, \"u\")\n"  // 6: hidden
            "IMPLEMENT_CO_DATABLOCK_V1(WidgetData);\n"                // 7
            "ConsoleFunction(spin, void, 2, 2, \"" +
                std::string(300, 'u') +
                "\")\n"                                             // 8: cut
                "ConsoleFunction(spin, void, 2, 2, \"again\")\n"    // 9: replaces the page of line 8
                "ConsoleFunction(Widget, void, 2, 2, \"first\")\n"  // 10: the object's page comes after it
                "ConsoleFunction(Vars, void, 2, 2, \"index\")\n");  // 11: vars.html but for case
  // The ignored "-x" adds a warning that has no source file, which shows where such a warning
  // stands among the others.
  RunOutcome run = runIn(dir, {"-x"});
  // The scan root, joined with the relative path by the platform's separator.
  std::string root = platformPath(std::filesystem::canonical(dir.path()).string() + "/src/") + "core/a.cc";
  EXPECT_EQ(run.errors,
            "tomewright: warning: the first argument ('-x') is never examined [ignored-argument]\n" + root +
                ":2: warning: this ConsoleFunction line has no token to name its entry, so none is made "
                "[missing-name]\n" +
                root +
                ":8: warning: this ConsoleFunction line is longer than 255 characters; what follows them "
                "is not part of the declaration [cut-line]\n" +
                root +
                ":5: warning: field 'lost' names the class 'Nobody', which is declared nowhere; the HTML "
                "site and the text files leave it out [unknown-owner]\n" +
                root +
                ":6: warning: method 'launch' belongs to the datablock 'WidgetData', whose methods the HTML "
                "site and the text files leave out [hidden-method]\n" +
                root +
                ":9: warning: the page spin.html of this function replaces a page of the same name written "
                "before it [page-collision]\n" +
                root +
                ":11: warning: the page Vars.html of this function has the name of another page but for "
                "letter case; one replaces the other where case is not told apart [page-case-collision]\n" +
                // Function pages are written before object pages.
                root +
                ":3: warning: the page Widget.html of this object replaces a page of the same name "
                "written before it [page-collision]\n" +
                "tomewright: 8 warnings: 1 ignored-argument, 1 missing-name, 1 cut-line, 1 unknown-owner, 1 "
                "hidden-method, 2 page-collision, 1 page-case-collision\n");
  EXPECT_EQ(run.status, 0);
}

TEST(Diagnostics, UnreadNewerFormsAreCountedOnceRightAfterTheConfiguration) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg",
            "SOURCEDIR=src\nDOCDIR=../out\nOutputHTML=0\nOutputJSON=1\nOutputText=no\n");
  writeFile(dir / "src/a.cc",
            "ConsoleFunction()\n"                           // 1: no name
            "  DefineEngineFunction(spin, void, (), (),\n"  // 2: the first
            "     \"Spins.\");\n"
            "ConsoleDocClass(Widget, \"A widget.\");\n"                  // 4
            "addProtectedField(\"a\", TypeS32, Offset(mA, W), 0, 0);\n"  // 5
            "x = DefineEngineFunction(b, void, (), (), \"\");\n");       // not a first token
  RunOutcome run = runIn(dir, {});
  std::string root = platformPath(std::filesystem::canonical(dir.path()).string() + "/src/") + "a.cc";
  EXPECT_EQ(run.errors,
            "tomewright.cfg:5: warning: 'no' is not a value of OutputText (1, true, 0 or false); the line is "
            "ignored [bad-value]\n" +
                root +
                ":2: warning: 3 declarations of newer forms are not read (set NewerForms=1 to read them) "
                "[newer-forms-unread]\n" +
                root +
                ":1: warning: this ConsoleFunction line has no token to name its entry, so none is made "
                "[missing-name]\n"
                "tomewright: 3 warnings: 1 bad-value, 1 newer-forms-unread, 1 missing-name\n");
  // The catalogue holds the same diagnostic, but gives the file relative to the scan root, a.cc,
  // where standard error gives the full path.
  std::string json = readFile(dir / "out/catalogue.json");
  EXPECT_NE(json.find("{\"code\":\"newer-forms-unread\",\"name\":\"\",\"message\":\"3 declarations of newer "
                      "forms are not read (set NewerForms=1 to read them)\",\"source\":{\"file\":\"a.cc\","
                      "\"line\":2}}"),
            std::string::npos)
      << json;
  EXPECT_EQ(run.status, 0);
}

TEST(Diagnostics, ADeclarationThatDoesNotCloseIsCutBesideTheCutLines) {
  ScopedTempDir dir;
  writeFile(dir / "tomewright.cfg", "SOURCEDIR=src\nDOCDIR=../out\nOutputHTML=0\nNewerForms=1\n");
  writeFile(dir / "src/a.cc",
            "ConsoleFunction(spin, void, 2, 2, \"" + std::string(300, 'u') +
                "\")\n"                                                        // 1: cut
                "DefineEngineMethod(Widget, a, void, (), (),\n"                // 2: never closes
                "ConsoleFunction(b, void, 2, 2, \"u\")\n"                      // 3
                "IMPLEMENT_CALLBACK(Nobody, onLost, void, (), (), \"\");\n");  // 4: no class
  RunOutcome run = runIn(dir, {});
  std::string root = platformPath(std::filesystem::canonical(dir.path()).string() + "/src/") + "a.cc";
  EXPECT_EQ(
      run.errors,
      root +
          ":1: warning: this ConsoleFunction line is longer than 255 characters; what follows them is not "
          "part of the declaration [cut-line]\n" +
          root +
          ":2: warning: this DefineEngineMethod declaration does not close within 400 lines or 64 KiB; it "
          "is not read [cut-declaration]\n" +
          root +
          ":4: warning: callback 'onLost' names the class 'Nobody', which is declared nowhere; the outputs "
          "leave it out [unknown-owner]\n"
          "tomewright: 3 warnings: 1 cut-line, 1 cut-declaration, 1 unknown-owner\n");
  EXPECT_EQ(run.status, 0);
}

// Checks the formatting functions on hand-made values, without a run. The strings they return have
// no line break at the end.
TEST(Diagnostics, LineFormsAndCountLine) {
  Catalogue catalogue;
  catalogue.scanRoot = "/home/u/engine";
  // The origin decides how a line begins: a source file is joined to the scan root, a
  // configuration file is shown as it was given, and a diagnostic without a place starts with the
  // program's name. The second member, here "spin", does not appear in the line.
  Diagnostic fromSource{DiagnosticCode::CutLine,      "spin",      "too long",
                        DiagnosticOrigin::SourceTree, "core/a.cc", 7};
  Diagnostic fromConfig{DiagnosticCode::BadValue,     "OutputText", "bad",
                        DiagnosticOrigin::ConfigFile, "my.cfg",     3};
  Diagnostic withoutSource{DiagnosticCode::IgnoredArgument, "-x", "first", DiagnosticOrigin::None, "", 0};
  // The scan root and the relative path are joined with the platform's separator.
  EXPECT_EQ(diagnosticLine(catalogue, fromSource),
            "/home/u/engine" + std::string(1, kPathSeparator) + "core/a.cc:7: warning: too long [cut-line]");
  EXPECT_EQ(diagnosticLine(catalogue, fromConfig), "my.cfg:3: warning: bad [bad-value]");
  EXPECT_EQ(diagnosticLine(catalogue, withoutSource), "tomewright: warning: first [ignored-argument]");
  // The count line lists the codes in their fixed order, not in the order met.
  catalogue.diagnostics = {fromSource, fromConfig, withoutSource, fromSource};
  EXPECT_EQ(diagnosticCountLine(catalogue),
            "tomewright: 4 warnings: 1 ignored-argument, 1 bad-value, 2 cut-line");
}

TEST(Diagnostics, ClosingLineOfLostFiles) {
  struct Case {
    // The order matters to the result, because reasons with equal counts keep it.
    std::vector<OutputFailureCount> failures;  // in the order first met
    const char* line;
  };
  // The leading number is the sum over the reasons, as in 1 + 2 + 1 = 4, and it alone chooses
  // between "file" and "files": 307 failures for a single reason are still plural.
  const Case cases[] = {
      {{{"Permission denied", 1}}, "tomewright: 1 file could not be written: 1 Permission denied"},
      {{{"No space left on device", 307}},
       "tomewright: 307 files could not be written: 307 No space left on device"},
      // The most frequent first; of equal counts, the one met first.
      {{{"Permission denied", 1}, {"Is a directory", 2}, {"No space left on device", 1}},
       "tomewright: 4 files could not be written: 2 Is a directory, 1 Permission denied, 1 No space left on "
       "device"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outputFailureLine(c.failures), c.line);
  }
}

}  // namespace
