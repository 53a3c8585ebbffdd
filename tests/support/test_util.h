// Helpers shared by the tests: scratch directories, files, and running the
// built program.
#pragma once

#include <string>
#include <vector>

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
  std::string output;   // everything the program wrote to standard output
  int exitStatus = -1;  // -1 when it did not exit normally
};

struct RunOptions {
  long fileSizeLimit = -1;    // RLIMIT_FSIZE in bytes (SIGXFSZ at its default); -1 for none
  bool unprivileged = false;  // run as user "nobody" (tests running as root)
};

// Runs the built tomewright in `directory` with `arguments` after the
// program name, and collects its standard output and exit status. Windows
// has neither option: a run that asks for one is not made (exitStatus -1).
RunResult runTomewright(const std::vector<std::string>& arguments, const std::string& directory,
                        const RunOptions& options = {});

// True when the tests run as root and an unprivileged user is available to
// run the program as; permission tests are meaningless for root itself.
bool canRunUnprivileged();
bool runningAsRoot();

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
