// Helpers shared by the tests.
#include "tests/support/test_util.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>

#include "platform/directory.h"
#include "platform/file_io.h"

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// A name no other scratch directory or capture file of this process or of
// another test process uses.
std::string uniqueName(const char* stem) {
  static unsigned counter = 0;
  return std::string(stem) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

}  // namespace

ScopedTempDir::ScopedTempDir() {
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path candidate = base / uniqueName("tomewright-test-");
    if (fs::create_directory(candidate)) {
      path_ = candidate.string();
      return;
    }
  }
}
#else
ScopedTempDir::ScopedTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tomewright-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = buffer.data();
  // Let an unprivileged user reach what the tests make here.
  chmod(path_.c_str(), 0777);
}
#endif

ScopedTempDir::~ScopedTempDir() {
  std::error_code error;
  for (auto it =
           fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  // A second pass catches directories that could not be listed the first time.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_symlink(error)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
      }
    }
    error.clear();
  }
  fs::remove_all(path_, error);
}

CurrentDirectoryGuard::CurrentDirectoryGuard() : saved_(fs::current_path().string()) {}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  std::error_code error;
  fs::current_path(saved_, error);
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::path target(path);
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

Writes writesUnderTest() { return writesNamed(std::getenv("TOMEWRIGHT_WRITES")); }

std::string tomewrightBinary() { return TOMEWRIGHT_BINARY; }

std::string sourceRoot() { return TOMEWRIGHT_SOURCE_ROOT; }

std::string platformPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', kPathSeparator);
  return path;
}

std::string withPlatformLineEnds(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') {
      result += kLineEnd;
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::string platformConsole(const std::string& text) {
  static const char* const kPathLines[] = {"Setting Base Directory to ", "Cannot open source directory: ",
                                           " |-Scanning Directory: ", " |-Skipping Directory: "};
  std::string result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t feed = text.find('\n', start);
    std::size_t end = feed == std::string::npos ? text.size() : feed;
    std::string line = text.substr(start, end - start);
    for (const char* prefix : kPathLines) {
      if (line.compare(0, std::strlen(prefix), prefix) == 0) {
        line = prefix + platformPath(line.substr(std::strlen(prefix)));
        break;
      }
    }
    result += line;
    if (feed == std::string::npos) {
      break;
    }
    result += kLineEnd;
    start = feed + 1;
  }
  return result;
}

#ifdef _WIN32
// Windows has no root user and no "nobody" to run as.
bool runningAsRoot() { return false; }

bool canRunUnprivileged() { return false; }

namespace {

// `word` as one argument of a command line, quoted the way the C runtime's
// start-up code splits it again: backslashes count only before a quote.
std::string quotedArgument(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
    return word;
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

}  // namespace

RunResult runTomewright(const std::vector<std::string>& arguments, const std::string& directory,
                        const RunOptions& options) {
  RunResult result;
  if (options.fileSizeLimit >= 0 || options.unprivileged || options.console != ConsoleTarget::Capture ||
      options.closeInput || options.closeError || options.captureErrors) {
    return result;  // none of these is made here
  }
  std::string commandLine = "tomewright";
  for (const std::string& argument : arguments) {
    commandLine += " " + quotedArgument(argument);
  }

  // Standard output goes to a scratch file that disappears with its last handle.
  SECURITY_ATTRIBUTES inheritable = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  std::string capture = (fs::temp_directory_path() / uniqueName("tomewright-stdout-")).string();
  HANDLE output = CreateFileA(capture.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    return result;
  }
  HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                             OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  std::string binary = fs::path(tomewrightBinary()).make_preferred().string();
  std::string workingDirectory = fs::path(directory).make_preferred().string();
  if (CreateProcessA(binary.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                     workingDirectory.c_str(), &startup, &process) != 0) {
    DWORD wait =
        options.timeLimitSeconds > 0 ? static_cast<DWORD>(options.timeLimitSeconds) * 1000 : INFINITE;
    if (WaitForSingleObject(process.hProcess, wait) == WAIT_OBJECT_0) {
      DWORD status = 0;
      if (GetExitCodeProcess(process.hProcess, &status) != 0) {
        result.exitStatus = static_cast<int>(status);
      }
    } else {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    SetFilePointer(output, 0, nullptr, FILE_BEGIN);
    char block[65536];
    DWORD count = 0;
    while (ReadFile(output, block, sizeof block, &count, nullptr) != 0 && count > 0) {
      result.output.append(block, count);
    }
  }
  if (input != INVALID_HANDLE_VALUE) {
    CloseHandle(input);
  }
  CloseHandle(output);
  return result;
}
#else
bool finishesWithoutWaitingOn(const std::string& fifo, FifoEnd end, const std::function<void()>& work) {
  std::future<void> done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
    done.get();
    return true;
  }
  // The work waits in its open: an open of the other end releases it.
  int release = open(fifo.c_str(), (end == FifoEnd::Reading ? O_WRONLY : O_RDONLY) | O_NONBLOCK);
  done.get();
  if (release >= 0) {
    close(release);
  }
  return false;
}

bool runningAsRoot() { return geteuid() == 0; }

bool canRunUnprivileged() { return runningAsRoot() && getpwnam("nobody") != nullptr; }

namespace {

// A copy of the binary that any user can run, for runs as "nobody": the
// build directory may lie below a directory that only its owner can enter.
// The copy is removed when the test program ends.
class BinaryForAnyUser {
 public:
  BinaryForAnyUser() {
    char directory[] = "/tmp/tomewright-binary-XXXXXX";
    if (mkdtemp(directory) == nullptr) {
      path_ = tomewrightBinary();
      return;
    }
    directory_ = directory;
    chmod(directory, 0755);
    std::string target = directory_ + "/tomewright";
    std::error_code error;
    fs::copy_file(tomewrightBinary(), target, fs::copy_options::overwrite_existing, error);
    chmod(target.c_str(), 0755);
    path_ = error ? tomewrightBinary() : target;
  }
  ~BinaryForAnyUser() {
    if (!directory_.empty()) {
      std::error_code error;
      fs::remove_all(directory_, error);
    }
  }
  const std::string& path() const { return path_; }

 private:
  std::string directory_;
  std::string path_;
};

std::string binaryForAnyUser() {
  static BinaryForAnyUser copy;
  return copy.path();
}

}  // namespace

namespace {

bool usesPipe(ConsoleTarget console) {
  return console != ConsoleTarget::Closed && console != ConsoleTarget::FullDevice;
}

// The child's side of a run: its standard streams, directory, limits and
// user, then the program. Never returns.
[[noreturn]] void startProgram(const std::string& binary, std::vector<char*>& argv,
                               const std::string& directory, const RunOptions& options, int pipeEnd,
                               FILE* errors, struct passwd* nobody) {
  // An ignored SIGPIPE would be inherited: the program must ignore it itself.
  signal(SIGPIPE, SIG_DFL);
  if (options.console == ConsoleTarget::Closed) {
    close(STDOUT_FILENO);
  } else if (options.console == ConsoleTarget::FullDevice) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0 || dup2(full, STDOUT_FILENO) < 0) {
      _exit(126);
    }
    close(full);
  } else {
    if (dup2(pipeEnd, STDOUT_FILENO) < 0) {
      _exit(126);
    }
    close(pipeEnd);
  }
  if (errors != nullptr) {
    if (dup2(fileno(errors), STDERR_FILENO) < 0) {
      _exit(126);
    }
    fclose(errors);
  }
  if (options.closeInput) {
    close(STDIN_FILENO);
  }
  if (options.closeError) {
    close(STDERR_FILENO);
  }
  if (chdir(directory.c_str()) != 0) {
    _exit(126);
  }
  if (options.fileSizeLimit >= 0) {
    // The signal keeps its default action, which ends the process: the
    // program itself must ignore it for the limit to fail only the writes.
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit;
    limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
    limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (nobody != nullptr) {
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
      _exit(125);
    }
  }
  if (options.timeLimitSeconds > 0) {
    // The alarm outlives exec, and its default action ends the program.
    signal(SIGALRM, SIG_DFL);
    alarm(static_cast<unsigned>(options.timeLimitSeconds));
  }
  execv(binary.c_str(), argv.data());
  _exit(127);
}

// Appends what one read of `fd` gives to `output`. Returns false at the end
// of the pipe or on an error.
bool readInto(int fd, std::string& output) {
  char block[65536];
  for (;;) {
    ssize_t count = read(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    output.append(block, static_cast<std::size_t>(count));
    return true;
  }
}

// Waits until the pipe behind `fd` is full and its writer waits for room:
// it holds within one atomic write of its capacity and has not grown for a
// while. Returns true when the child exited first; its status is then in
// *status. A slow writer taken for a waiting one only starts the reading
// early.
bool waitUntilPipeIsFull(int fd, pid_t child, int* status) {
#ifdef F_GETPIPE_SZ
  int capacity = fcntl(fd, F_GETPIPE_SZ);
#else
  int capacity = 65536;
#endif
  const int kQuietPolls = 100;
  int last = -1;
  int quiet = 0;
  for (;;) {
    if (waitpid(child, status, WNOHANG) == child) {
      return true;
    }
    int held = 0;
    if (ioctl(fd, FIONREAD, &held) != 0) {
      return false;
    }
    quiet = held == last ? quiet + 1 : 0;
    last = held;
    if (held >= capacity - PIPE_BUF && quiet >= kQuietPolls) {
      return false;
    }
    usleep(1000);
  }
}

}  // namespace

RunResult runTomewright(const std::vector<std::string>& arguments, const std::string& directory,
                        const RunOptions& options) {
  RunResult result;
  std::vector<std::string> words;
  words.push_back("tomewright");
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  std::string binary = options.unprivileged ? binaryForAnyUser() : tomewrightBinary();

  // A captured console goes through a pipe, not a file, so that a file-size
  // limit on the run cannot cut the console lines short.
  int pipeFds[2] = {-1, -1};
  if (usesPipe(options.console) && pipe(pipeFds) != 0) {
    return result;
  }
  if (options.console == ConsoleTarget::ReaderGone) {
    close(pipeFds[0]);
    pipeFds[0] = -1;
  }
  if (options.console == ConsoleTarget::FullNonBlockingPipe && fcntl(pipeFds[1], F_SETFL, O_NONBLOCK) != 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result;
  }
  FILE* errors = options.captureErrors ? std::tmpfile() : nullptr;
  if (options.captureErrors && errors == nullptr) {
    return result;
  }

  struct passwd* nobody = options.unprivileged ? getpwnam("nobody") : nullptr;
  pid_t child = fork();
  if (child == 0) {
    if (pipeFds[0] >= 0) {
      close(pipeFds[0]);
    }
    startProgram(binary, argv, directory, options, pipeFds[1], errors, nobody);
  }
  if (pipeFds[1] >= 0) {
    close(pipeFds[1]);
  }
  int status = 0;
  bool reaped = false;
  if (pipeFds[0] >= 0) {
    if (options.console == ConsoleTarget::FullNonBlockingPipe) {
      reaped = waitUntilPipeIsFull(pipeFds[0], child, &status);
    }
    if (options.console == ConsoleTarget::ReaderLeavesAfterFirstLine) {
      while (result.output.find('\n') == std::string::npos && readInto(pipeFds[0], result.output)) {
      }
      result.output = result.output.substr(0, result.output.find('\n') + 1);
    } else {
      while (readInto(pipeFds[0], result.output)) {
      }
    }
    close(pipeFds[0]);
  }
  if (!reaped && child > 0) {
    waitpid(child, &status, 0);
  }
  if (child > 0 && WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  }
  if (errors != nullptr) {
    std::rewind(errors);
    char block[4096];
    for (std::size_t count; (count = std::fread(block, 1, sizeof block, errors)) > 0;) {
      result.errorOutput.append(block, count);
    }
    std::fclose(errors);
  }
  return result;
}
#endif
