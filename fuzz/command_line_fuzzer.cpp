// Fuzzing harness for the command line: the input, split at NUL bytes, is the
// argument vector after the program's name; the whole run happens in a
// scratch directory with two small configuration files and one source file,
// and its console lines and exit status are compared with what the words
// ask for.
//
// Every "/" in a word becomes "_", so a configuration file can only be named
// inside the scratch directory: "tomewright.cfg" and "alt.cfg" exist there,
// every other name is missing or a directory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/program.h"
#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "tests/support/console_blocks.h"

namespace {

const char kDefaultConfig[] = "SOURCEDIR=src\nDOCDIR=doc\nOutputText=1\n";
const char kOtherConfig[] = "// no source directory: the walk starts here\r\nOutputHTML=0\r\nDOCDIR=out\r\n";
const char kSource[] = "ConsoleFunction(spin, void, 2, 3, \"spin(count)\");\n";

const std::vector<std::string> kUsageLines = consoleLines(kUsage);

struct Expectation {
  std::vector<std::string> console;
  int exitStatus = 0;
  std::vector<std::string> runEntries;  // the scratch run directory afterwards
};

std::vector<std::string> withUsage(std::vector<std::string> lines) {
  lines.insert(lines.end(), kUsageLines.begin(), kUsageLines.end());
  return lines;
}

const std::vector<std::string> kFixedEntries = {"alt.cfg", "src", "tomewright.cfg"};

Expectation expectationFor(const std::vector<std::string>& words, const std::string& run) {
  std::string configFile = "tomewright.cfg";
  // words[0] is the program's name; words[1] is never examined.
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "-help" || word == "help") {
      return {kUsageLines, 0, kFixedEntries};
    }
    if (word == "-cfg" || word == "cfg") {
      if (i + 1 == words.size()) {
        return {withUsage({"Missing file name after (" + word + ")! Check your arguments"}), 2,
                kFixedEntries};
      }
      configFile = words[++i];
      continue;
    }
    return {withUsage({"Unrecognized argument (" + word + ")! Check your arguments"}), 2, kFixedEntries};
  }
  if (configFile == "tomewright.cfg") {
    std::vector<std::string> console = {
        "Setting Base Directory to src/",    "doTXT set to true",
        "---Scanning Halcyne Directory---",  " |-Scanning Directory: " + run + "/src/",
        "   |-Scanning File: spin.cc",       "----------------------------",
        "---Creating HTML Documentation---", "Creating Index",
        "Creating Console Functions",        "Writing: spin.html",
        "Creating Console Objects",          "Creating Console Datablocks",
        "Creating Console Events",           "Creating Console Variables",
        "---------------------------------"};
    const std::vector<std::string> text = consoleLines(kTextRun);
    console.insert(console.end(), text.begin(), text.end());
    return {console, 0, kFixedEntries};
  }
  if (configFile == "alt.cfg") {
    return {{"doHTML set to false", "---Scanning Halcyne Directory---", " |-Scanning Directory: " + run + "/",
             " |-Scanning Directory: " + run + "/src/", "   |-Scanning File: spin.cc",
             "----------------------------"},
            0,
            {"alt.cfg", "out", "src", "tomewright.cfg"}};
  }
  return {{"Invalid configuration file"}, 1, kFixedEntries};
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<std::string> words = {"tomewright"};
  if (size > 0) {
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      char c = static_cast<char>(data[i]);
      if (c == '\0') {
        words.emplace_back();
      } else {
        words.back().push_back(c == '/' ? '_' : c);
      }
    }
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) {
    argv.push_back(word.c_str());
  }
  argv.push_back(nullptr);

  // The run twice: with the writer thread, then with every write inline.
  for (Writes writes : {Writes::Threaded, Writes::Inline}) {
    const std::string run = scratchRoot() + "/run";
    removeTree(run);
    makeDirectory(run);
    makeDirectory(run + "/src");
    writeBytes(run + "/tomewright.cfg", kDefaultConfig);
    writeBytes(run + "/alt.cfg", kOtherConfig);
    writeBytes(run + "/src/spin.cc", kSource);

    enterDirectory(run);
    std::string console;
    setConsoleSink(&console);
    int exitStatus = runProgram(static_cast<int>(words.size()), argv.data(), Teardown::Destroy, writes);
    setConsoleSink(nullptr);
    enterDirectory(startDirectory());

    Expectation expected = expectationFor(words, run);
    // Compared as a whole: an argument may hold line feeds of its own.
    FUZZ_CHECK(console == joined(expected.console), "console lines differ",
               "actual:\n" + console + "expected:\n" + joined(expected.console));
    FUZZ_CHECK(exitStatus == expected.exitStatus, "the exit status differs", std::to_string(exitStatus));
    FUZZ_CHECK(directoryNames(run) == expected.runEntries, "the run created or removed files", "");
    FUZZ_CHECK(directoryNames(scratchRoot()) == std::vector<std::string>{"run"},
               "something was created beside the scratch run directory", "");
    if (expected.console.size() > 10) {
      for (const char* file :
           {"index.html", "functions.html", "spin.html", "vars.html", "functions.txt", "vars.txt"}) {
        FUZZ_CHECK(isRegularFile(run + "/src/doc/" + file), "an output file is missing", file);
      }
    }
    removeTree(run);
  }
  return 0;
}
