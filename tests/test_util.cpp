// Helpers shared by the tests.
#include "tests/test_util.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// mkdtemp overwrites the X's in place, so the pattern is copied into a writable buffer with its
// own terminator. A TMPDIR that is unset or empty gives /tmp; TMPDIR=/var/tmp gives
// /var/tmp/tomewright-test- and six generated characters.
ScopedTempDir::ScopedTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tomewright-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = buffer.data();
  // Let an unprivileged user reach what the tests make here.
  chmod(path_.c_str(), 0777);
}

// Removing an entry needs write and search permission on its directory, which a test may have
// taken away, so permissions are restored before remove_all. The error_code overloads keep a
// filesystem failure from being thrown out of the destructor.
ScopedTempDir::~ScopedTempDir() {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // fs::permissions follows links, so a link's target, perhaps outside this directory, would be
    // changed.
    if (!it->is_symlink(error)) {
      // The iterator enters a directory only on the next increment, after its owner bits are back.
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
  // A bare file name has no parent path and goes into the current directory; "a/b/c.txt" first
  // creates a/b.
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
  // symlink_status does not follow links, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(path, error));
}

bool runningAsRoot() { return geteuid() == 0; }

bool canRunUnprivileged() { return runningAsRoot() && getpwnam("nobody") != nullptr; }

std::string tomewrightBinary() { return TOMEWRIGHT_BINARY; }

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
    // After a failed copy the original path is used, while directory_ stays set so that the
    // destructor still removes the directory.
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
  // The copy is made at the first call and shared by later ones.
  static BinaryForAnyUser copy;
  return copy.path();
}

}  // namespace

std::string sourceRoot() { return TOMEWRIGHT_SOURCE_ROOT; }

RunResult runTomewright(const std::vector<std::string>& arguments, const std::string& directory,
                        const RunOptions& options) {
  RunResult result;
  std::vector<std::string> words;
  words.push_back("tomewright");
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete before this loop and stay
  // unchanged until execv.
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  std::string binary = options.unprivileged ? binaryForAnyUser() : tomewrightBinary();

  char capture[] = "/tmp/tomewright-stdout-XXXXXX";
  int outputFd = mkstemp(capture);
  if (outputFd < 0) {
    return result;
  }
  // The unlinked file lives on through its open descriptors and needs no later removal.
  unlink(capture);

  struct passwd* nobody = options.unprivileged ? getpwnam("nobody") : nullptr;
  pid_t child = fork();
  if (child == 0) {
    dup2(outputFd, STDOUT_FILENO);
    if (chdir(directory.c_str()) != 0) {
      _exit(126);
    }
    if (options.fileSizeLimit >= 0) {
      // An ignored signal stays ignored across execv, so a write past the limit fails with an
      // error instead of ending the program.
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit;
      limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
      limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (nobody != nullptr) {
      // The user is changed last, because changing the groups needs the root rights that setuid
      // gives up.
      if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
        _exit(125);
      }
    }
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. Status 127 marks that, 126 a failed chdir and 125 a failed
    // change of user.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  }
  // The child's descriptor shares this file offset, which its writes have moved forward, so
  // reading must start again from zero.
  lseek(outputFd, 0, SEEK_SET);
  char block[65536];
  for (;;) {
    ssize_t count = read(outputFd, block, sizeof block);
    if (count <= 0) {
      break;
    }
    result.output.append(block, static_cast<std::size_t>(count));
  }
  close(outputFd);
  return result;
}
