// Helpers shared by the tests: scratch directories, files, and running the
// built program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/program.h"

// A fresh directory under the system's temporary directory, removed with
// everything in it (permissions restored first) when the object goes away.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Restores the current directory when it goes away, also after a failed
// assertion.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard();
  ~CurrentDirectoryGuard();

 private:
  std::string saved_;
};

// Writes `bytes` to `path`, creating missing parent directories.
void writeFile(const std::string& path, const std::string& bytes);
// Returns the bytes of `path`, or an empty string when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

struct RunResult {
  std::string output;       // everything the program wrote to standard output that was read
  std::string errorOutput;  // its standard error, when RunOptions::captureErrors asked for it
  int exitStatus = -1;      // -1 when it did not exit normally (a signal or the time limit ended it)
};

// Where the program's standard output leads.
enum class ConsoleTarget {
  // A pipe read to its end while the program runs.
  Capture,
  // A pipe made non-blocking for the program and left to fill up until the
  // program waits for room, then read to its end: its writes meet a full
  // pipe that is not gone.
  FullNonBlockingPipe,
  // Nothing: standard output is closed when the program starts.
  Closed,
  // /dev/full, where every write fails for want of space.
  FullDevice,
  // A pipe whose reading end is closed before the program starts.
  ReaderGone,
  // A pipe whose reader takes the first line, then closes its end.
  ReaderLeavesAfterFirstLine,
};

struct RunOptions {
  long fileSizeLimit = -1;    // RLIMIT_FSIZE in bytes (SIGXFSZ at its default); -1 for none
  bool unprivileged = false;  // run as user "nobody" (tests running as root)
  ConsoleTarget console = ConsoleTarget::Capture;
  bool closeInput = false;     // standard input closed when the program starts
  bool closeError = false;     // standard error closed when the program starts
  bool captureErrors = false;  // standard error collected into RunResult::errorOutput
  // The program is ended (exitStatus -1) when it runs longer than this, so
  // that a fault that makes it wait (on a FIFO, say) fails the test instead
  // of hanging it; 0 for no limit.
  int timeLimitSeconds = 300;
};

// Runs the built tomewright in `directory` with `arguments` after the
// program name, and collects its standard output and exit status. SIGPIPE
// is at its default action in the program, whatever the tests set. Windows
// has the captured console and the time limit only: a run that asks for any
// other option is not made (exitStatus -1).
RunResult runTomewright(const std::vector<std::string>& arguments, const std::string& directory,
                        const RunOptions& options = {});

#ifndef _WIN32
// The end of a FIFO that a piece of work opens.
enum class FifoEnd { Reading, Writing };

// Runs `work`, which opens `fifo` at `end`, on a thread of its own and
// returns true when it finished without waiting for the FIFO's other end.
// When it has not finished within a generous bound, the other end is
// opened to let it go on, and the result is false once it has finished.
bool finishesWithoutWaitingOn(const std::string& fifo, FifoEnd end, const std::function<void()>& work);
#endif

// True when the tests run as root and an unprivileged user is available to
// run the program as; permission tests are meaningless for root itself.
bool canRunUnprivileged();
bool runningAsRoot();

// How the tests run the program: with its writes on the writer thread, or
// inline ("TOMEWRIGHT_WRITES=inline" in the tests' environment, which the
// programs they start inherit), where every expectation must hold all the
// same.
Writes writesUnderTest();

// The path of the built program and of the repository.
std::string tomewrightBinary();
std::string sourceRoot();

// Expected bytes are written once, as on POSIX ("\n" line ends, "/"
// separators); the helpers below make them the bytes of this platform.

// The path with every "/" made the platform's separator.
std::string platformPath(std::string path);
// The text with every "\n" made the platform's line end: for output files,
// whose every newline is a line end.
std::string withPlatformLineEnds(const std::string& text);
// The console text: every "\n" made the platform's line end, and every "/"
// made the platform's separator in the lines that show a path the program
// joined or normalised ("Setting Base Directory to ", "Cannot open source
// directory: ", " |-Scanning Directory: ", " |-Skipping Directory: "). Other
// lines keep their bytes, so a DOCDIR printed as written keeps its own.
std::string platformConsole(const std::string& text);
