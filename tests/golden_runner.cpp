// The golden-case runner: runs the built program on one case folder and
// compares its exit status, console output and output files byte for byte.
//
//   golden_runner <tomewright binary> <case folder> <work directory>
//
// A case folder (tests/golden/<behaviour>/) holds:
//   tomewright.cfg       the configuration
//   src/                 a small source tree (optional)
//   args                 optional: the arguments after the program's name, one
//                        per line; a final line feed ends the last argument,
//                        every other byte (a carriage return too) belongs to it
//   expected-exit.txt    the exit status in decimal
//   expected-stdout.txt  the console output, where "@WORK@" stands for the
//                        absolute path of the work directory (links resolved,
//                        as the program's own directory lines show it)
//   expected/            optional: every file the run writes into out/; with
//                        no expected/ the run must write no file there
//
// The work directory is emptied, then receives copies of tomewright.cfg and
// src/, and the program runs in it with argv[0] "tomewright". The output
// directory is <work>/out/: cases that write files say SOURCEDIR=src and
// DOCDIR=../out. After the run the work directory may hold nothing but the
// copies and out/, and src/ must hold the same entries as before.
//
// On failure the runner prints the first line that differs and leaves beside the actual
// output (<work>/out/) the actual console output (<work>/actual-stdout.txt)
// and copies of the expectations (<work>/expected-stdout.txt with @WORK@
// replaced, <work>/expected/), so that `diff -r expected out` can be run in
// the work directory. Exit status: 0 when the case passes, 1 when it fails,
// 2 when the case folder or the run itself is unusable.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kWorkPlaceholder[] = "@WORK@";
const char kOutputDirectory[] = "out";

bool readBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return !in.bad();
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The arguments of an args file: one per line, the final line feed optional.
std::vector<std::string> argumentsOf(const std::string& bytes) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t feed = bytes.find('\n', start);
    if (feed == std::string::npos) {
      arguments.push_back(bytes.substr(start));
      break;
    }
    arguments.push_back(bytes.substr(start, feed - start));
    start = feed + 1;
  }
  return arguments;
}

// Parses the decimal exit status, allowing trailing blanks and line ends.
bool exitStatusOf(const std::string& bytes, int& status) {
  std::size_t end = bytes.find_last_not_of(" \t\r\n");
  std::string digits = end == std::string::npos ? "" : bytes.substr(0, end + 1);
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  status = std::stoi(digits);
  return true;
}

// Every entry below `root` as a path relative to it, sorted; directories end
// in "/". Empty when `root` does not exist.
std::vector<std::string> entriesBelow(const fs::path& root) {
  std::vector<std::string> entries;
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    return entries;
  }
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::string relative = it->path().lexically_relative(root).generic_string();
    if (it->is_directory(error) && !it->is_symlink(error)) {
      relative += "/";
    }
    entries.push_back(relative);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The files (every entry that is not a directory) below `root`.
std::vector<std::string> filesBelow(const fs::path& root) {
  std::vector<std::string> files;
  for (const std::string& entry : entriesBelow(root)) {
    if (entry.back() != '/') {
      files.push_back(entry);
    }
  }
  return files;
}

// One line of a diff, its bytes made visible: tabs, carriage returns and
// other control bytes are written as escapes, and a line without a final line
// feed says so.
std::string visible(const std::string& line) {
  std::string shown;
  bool lineFeed = !line.empty() && line.back() == '\n';
  std::size_t length = lineFeed ? line.size() - 1 : line.size();
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    } else {
      shown.push_back(static_cast<char>(c));
    }
  }
  if (!lineFeed) {
    shown += "  (no line feed at the end)";
  }
  return shown;
}

// The lines of `text`, each with its line feed.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t feed = text.find('\n', start);
    std::size_t end = feed == std::string::npos ? text.size() : feed + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Prints the first line where two texts differ ("-" expected, "+" actual);
// the whole texts are kept in the work directory for a full diff.
void printDifference(const std::string& expected, const std::string& actual) {
  std::vector<std::string> a = linesOf(expected);
  std::vector<std::string> b = linesOf(actual);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) {
    ++i;
  }
  std::cout << "  first difference at line " << i + 1 << "\n";
  std::cout << "  - " << (i < a.size() ? visible(a[i]) : "(end of text)") << "\n";
  std::cout << "  + " << (i < b.size() ? visible(b[i]) : "(end of text)") << "\n";
}

class GoldenCase {
 public:
  GoldenCase(fs::path binary, fs::path caseDir, fs::path workDir)
      : binary_(std::move(binary)), caseDir_(std::move(caseDir)), workDir_(std::move(workDir)) {}

  // Returns the runner's exit status.
  int run() {
    if (!prepare()) {
      return 2;
    }
    if (!runProgram()) {
      return 2;
    }
    compareExitStatus();
    compareStandardOutput();
    compareOutputFiles();
    compareWorkDirectory();
    if (failed_) {
      keepExpectations();
      std::cout << "golden " << name() << ": FAILED; actual and expected output kept in " << workDir_.string()
                << "\n";
      return 1;
    }
    std::cout << "golden " << name() << ": passed\n";
    return 0;
  }

 private:
  std::string name() const { return caseDir_.filename().string(); }

  void fail(const std::string& what) {
    failed_ = true;
    std::cout << "golden " << name() << ": " << what << "\n";
  }

  bool setupError(const std::string& what) {
    std::cout << "golden " << name() << ": cannot run the case: " << what << "\n";
    return false;
  }

  bool prepare() {
    std::error_code error;
    fs::remove_all(workDir_, error);
    if (error || !fs::create_directories(workDir_, error)) {
      return setupError("cannot make the work directory " + workDir_.string());
    }
    workDir_ = fs::canonical(workDir_, error);
    if (error) {
      return setupError("cannot resolve the work directory");
    }
    if (!fs::exists(caseDir_ / "tomewright.cfg", error)) {
      return setupError("tomewright.cfg is missing");
    }
    for (const char* copied : {"tomewright.cfg", "src"}) {
      fs::path from = caseDir_ / copied;
      if (!fs::exists(fs::symlink_status(from, error))) {
        continue;
      }
      fs::copy(from, workDir_ / copied, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
      if (error) {
        return setupError(std::string("cannot copy ") + copied + ": " + error.message());
      }
      copied_.insert(copied);
    }
    sourceEntries_ = entriesBelow(workDir_ / "src");

    std::string bytes;
    if (fs::exists(caseDir_ / "args") && !readBytes(caseDir_ / "args", bytes)) {
      return setupError("cannot read args");
    }
    arguments_ = argumentsOf(bytes);
    if (!readBytes(caseDir_ / "expected-exit.txt", bytes) || !exitStatusOf(bytes, expectedExit_)) {
      return setupError("expected-exit.txt is missing or holds no decimal exit status");
    }
    if (!readBytes(caseDir_ / "expected-stdout.txt", bytes)) {
      return setupError("expected-stdout.txt is missing");
    }
    expectedStdout_ = replaceAll(bytes, kWorkPlaceholder, workDir_.string());
    return true;
  }

  // Runs the program in the work directory, standard input from /dev/null,
  // standard output collected through a pipe.
  bool runProgram() {
    std::vector<std::string> words = {"tomewright"};
    words.insert(words.end(), arguments_.begin(), arguments_.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(&word[0]);
    }
    argv.push_back(nullptr);
    std::string binary = binary_.string();
    std::string directory = workDir_.string();

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      return setupError("pipe failed");
    }
    std::cout.flush();
    pid_t child = fork();
    if (child < 0) {
      return setupError("fork failed");
    }
    if (child == 0) {
      close(pipeEnds[0]);
      int input = open("/dev/null", O_RDONLY);
      if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(pipeEnds[1], STDOUT_FILENO) < 0 ||
          chdir(directory.c_str()) != 0) {
        _exit(126);
      }
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    char block[65536];
    for (;;) {
      ssize_t count = read(pipeEnds[0], block, sizeof block);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count <= 0) {
        break;
      }
      actualStdout_.append(block, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) {
        return setupError("waitpid failed");
      }
    }
    if (WIFEXITED(status)) {
      actualExit_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      signal_ = WTERMSIG(status);
    }
    return true;
  }

  void compareExitStatus() {
    if (signal_ != 0) {
      fail("the program was ended by signal " + std::to_string(signal_) + "; expected exit status " +
           std::to_string(expectedExit_));
    } else if (actualExit_ != expectedExit_) {
      fail("exit status " + std::to_string(actualExit_) + ", expected " + std::to_string(expectedExit_));
    }
  }

  void compareStandardOutput() {
    if (actualStdout_ != expectedStdout_) {
      fail("standard output differs (- expected, + actual):");
      printDifference(expectedStdout_, actualStdout_);
    }
  }

  void compareOutputFiles() {
    fs::path expectedDir = caseDir_ / "expected";
    fs::path outputDir = workDir_ / kOutputDirectory;
    std::vector<std::string> expectedFiles = filesBelow(expectedDir);
    std::vector<std::string> actualFiles = filesBelow(outputDir);
    for (const std::string& file : expectedFiles) {
      if (!std::binary_search(actualFiles.begin(), actualFiles.end(), file)) {
        fail(std::string(kOutputDirectory) + "/" + file + " was not written");
        continue;
      }
      std::string expected;
      std::string actual;
      if (!readBytes(expectedDir / file, expected) || !readBytes(outputDir / file, actual)) {
        fail(std::string(kOutputDirectory) + "/" + file + " cannot be read");
        continue;
      }
      if (actual != expected) {
        fail(std::string(kOutputDirectory) + "/" + file + " differs (- expected, + actual):");
        printDifference(expected, actual);
      }
    }
    for (const std::string& file : actualFiles) {
      if (!std::binary_search(expectedFiles.begin(), expectedFiles.end(), file)) {
        fail(std::string(kOutputDirectory) + "/" + file + " was written but is not expected");
      }
    }
  }

  // Nothing may appear outside the output directory.
  void compareWorkDirectory() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(workDir_, error)) {
      std::string entryName = entry.path().filename().string();
      if (entryName != kOutputDirectory && copied_.count(entryName) == 0) {
        fail(entryName + " was written outside " + kOutputDirectory + "/");
      }
    }
    if (entriesBelow(workDir_ / "src") != sourceEntries_) {
      fail("the run changed the entries of src/");
    }
  }

  void keepExpectations() {
    writeBytes(workDir_ / "expected-stdout.txt", expectedStdout_);
    writeBytes(workDir_ / "actual-stdout.txt", actualStdout_);
    std::error_code error;
    if (fs::exists(caseDir_ / "expected", error)) {
      fs::copy(caseDir_ / "expected", workDir_ / "expected", fs::copy_options::recursive, error);
    }
  }

  fs::path binary_;
  fs::path caseDir_;
  fs::path workDir_;
  std::set<std::string> copied_;
  std::vector<std::string> sourceEntries_;
  std::vector<std::string> arguments_;
  int expectedExit_ = 0;
  std::string expectedStdout_;
  int actualExit_ = -1;
  int signal_ = 0;
  std::string actualStdout_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cout << "usage: golden_runner <tomewright binary> <case folder> <work directory>\n";
    return 2;
  }
  std::error_code error;
  fs::path binary = fs::absolute(argv[1], error);
  fs::path caseDir = fs::absolute(argv[2], error);
  fs::path workDir = fs::absolute(argv[3], error);
  return GoldenCase(binary, caseDir, workDir).run();
}
