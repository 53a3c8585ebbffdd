// Tests of the command line: the words it accepts, the form suggested for a
// first argument, and which configuration file a run reads.
#include "driver/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "driver/program.h"
#include "platform/console.h"
#include "platform/standard_error.h"
#include "tests/support/console_blocks.h"
#include "tests/support/test_util.h"

namespace {

// Words must match whole and in their exact case. The accepted ones are the dashed and bare
// spellings, while "--help" and "-h" are refused here even though they earn a suggestion. The
// empty argument must be Unrecognised too.
TEST(CommandLine, WordsAreWholeAndCaseSensitive) {
  struct Case {
    const char* argument;
    ArgumentKind kind;
  };
  const Case cases[] = {
      {"-help", ArgumentKind::Help},          {"help", ArgumentKind::Help},
      {"-cfg", ArgumentKind::ConfigFile},     {"cfg", ArgumentKind::ConfigFile},
      {"--help", ArgumentKind::Unrecognised}, {"-h", ArgumentKind::Unrecognised},
      {"-HELP", ArgumentKind::Unrecognised},  {"-cfgx", ArgumentKind::Unrecognised},
      {"", ArgumentKind::Unrecognised},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classifyArgument(c.argument), c.kind) << c.argument;
  }
}

// Each word of the option rows names one row only, and each row's first
// spelling is an option form, which the usage block and the suggestions
// show.
TEST(CommandLine, EachOptionWordBelongsToOneRow) {
  std::vector<std::string_view> words;
  for (const OptionRow& row : kOptionRows) {
    EXPECT_EQ(row.spellings[0].substr(0, 1), "-") << row.spellings[0];
    EXPECT_NE(row.kind, ArgumentKind::Unrecognised) << row.spellings[0];
    // A row that takes a value must also have a text for it, the "FILE" in "-cfg FILE", and a row
    // that takes none must have none.
    EXPECT_EQ(row.takesValue, !row.usageValue.empty()) << row.spellings[0];
    // Both lists feed the same `words`, so a word that is only suggested for cannot also be an
    // accepted spelling, in its own row or another.
    for (const auto* list : {&row.spellings, &row.meantAs}) {
      for (std::string_view word : *list) {
        // Empty entries name no word; without this skip a second one would count as a duplicate.
        if (word.empty()) {
          continue;
        }
        EXPECT_EQ(std::count(words.begin(), words.end(), word), 0) << word;
        words.push_back(word);
      }
    }
  }
}

// An empty `form` means that nothing is suggested: "-x" looks like an option because of its dash
// but resembles none. A bare word looks like one only when it is an accepted spelling, so "help"
// does and "Help" does not.
TEST(CommandLine, AFirstArgumentMeantAsAnOptionIsGivenAFormThatWorks) {
  struct Case {
    const char* argument;
    bool looksLikeAnOption;
    const char* form;
  };
  const Case cases[] = {
      {"-help", true, "-help"},
      {"help", true, "-help"},
      {"--help", true, "-help"},
      {"-h", true, "-help"},
      {"-cfg", true, "-cfg FILE"},
      {"cfg", true, "-cfg FILE"},
      {"--cfg", true, "-cfg FILE"},
      {"-", true, ""},
      {"-x", true, ""},
      {"-HELP", true, ""},
      {"x", false, ""},
      {"Help", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looksLikeAnOption(c.argument), c.looksLikeAnOption) << c.argument;
    EXPECT_EQ(optionFormLike(c.argument), c.form) << c.argument;
  }
}

// The first argument is never taken as an option: "-help" alone starts a normal run, and in "-cfg
// a.cfg" the word checked is "a.cfg", which is refused with status 2.
TEST(CommandLine, ArgumentsFromTheSecondOnChooseTheRun) {
  struct Case {
    std::vector<std::string> arguments;
    std::string console;  // up to the scan's opening line
    int status;
  };
  const std::string unrecognised = "Unrecognized argument (";
  // The last -cfg wins, so b.cfg alone is read when both are given. The word after -cfg is a file
  // name whatever it looks like: "-cfg -help" looks for a file called "-help", finds none and ends
  // with status 1.
  const Case cases[] = {
      {{}, "doHTML set to false\n", 0},
      {{"-help"}, "doHTML set to false\n", 0},
      {{"x"}, "doHTML set to false\n", 0},
      {{"x", "-help"}, kUsage, 0},
      {{"x", "help"}, kUsage, 0},
      {{"x", "-cfg", "a.cfg"}, "doHTML set to false\ndoTags set to false\n", 0},
      {{"x", "cfg", "a.cfg"}, "doHTML set to false\ndoTags set to false\n", 0},
      {{"x", "-cfg", "a.cfg", "-cfg", "b.cfg"}, "doHTML set to false\ndoSite set to false\n", 0},
      {{"x", "-cfg", "a.cfg", "-help"}, kUsage, 0},
      {{"x", "-HELP"}, unrecognised + "-HELP)! Check your arguments\n" + kUsage, 2},
      {{"-cfg", "a.cfg"}, unrecognised + "a.cfg)! Check your arguments\n" + kUsage, 2},
      {{"x", "-cfg", "a.cfg", "bogus"}, unrecognised + "bogus)! Check your arguments\n" + kUsage, 2},
      {{"x", "-cfg"}, "Missing file name after (-cfg)! Check your arguments\n" + std::string(kUsage), 2},
      {{"x", "cfg"}, "Missing file name after (cfg)! Check your arguments\n" + std::string(kUsage), 2},
      {{"x", "-cfg", "-help"}, "Invalid configuration file\n", 1},
  };
  ScopedTempDir dir;
  // Each file prints a different set of lines, so the console shows which one was read;
  // tomewright.cfg is the one read without -cfg.
  writeFile(dir / "tomewright.cfg", "OutputHTML=0\n");
  writeFile(dir / "a.cfg", "OutputHTML=0\nOutputTags=0\n");
  writeFile(dir / "b.cfg", "OutputHTML=0\nOutputSite=0\n");
  // Declared after `dir`, so it is destroyed before it.
  CurrentDirectoryGuard guard;
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"tomewright"};
    for (const std::string& argument : c.arguments) {
      argv.push_back(argument.c_str());
    }
    std::string console;
    std::string errors;
    // The sinks point at locals of this iteration, so both are reset before those go out of scope.
    setConsoleSink(&console);
    setStandardErrorSink(&errors);
    const int status = runProgram(static_cast<int>(argv.size()), argv.data());
    setConsoleSink(nullptr);
    setStandardErrorSink(nullptr);
    std::string label;
    for (const std::string& argument : c.arguments) {
      label += argument + " ";
    }
    // Where no scan starts, find gives npos and substr keeps the whole text, so usage and error
    // output is compared in full.
    EXPECT_EQ(console.substr(0, console.find("---Scanning")), c.console) << label;
    EXPECT_EQ(status, c.status) << label;
  }
}

}  // namespace
