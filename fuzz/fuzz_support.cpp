// Helpers shared by the fuzzing harnesses.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Calls chdir itself because enterDirectory reports its own failure through this function, which
// could then recurse without end. A failed return is only printed, so the original message still
// appears.
void fuzzCheckFailed(const char* file, int line, std::string_view what, std::string_view detail) {
  if (chdir(startDirectory().c_str()) != 0) {
    std::fprintf(stderr, "cannot return to %s\n", startDirectory().c_str());
  }
  // The precision is needed because a string_view need not end in a NUL.
  std::fprintf(stderr, "\n*** check failed at %s:%d: %.*s\n", file, line, static_cast<int>(what.size()),
               what.data());
  if (!detail.empty()) {
    // The limit applies before escaping, so up to 4000 bytes can print as 16000 characters.
    std::string shown = printable(detail.substr(0, 4000));
    std::fprintf(stderr, "*** detail: %s%s\n", shown.c_str(), detail.size() > 4000 ? " ..." : "");
  }
  std::fflush(stderr);
  std::abort();
}

namespace {

// Failures end in fuzzCheckFailed, so a returned path always exists.
std::string createScratchRoot() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the directory would be created under "/".
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tomewright-fuzz-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable copy that ends in a NUL.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    fuzzCheckFailed(__FILE__, __LINE__, "cannot create the scratch directory", pattern);
  }
  std::error_code error;
  // Resolved because callers compare it as text with currentPath(), which reports paths without
  // links.
  std::string root = fs::canonical(buffer.data(), error).string();
  if (error) {
    fuzzCheckFailed(__FILE__, __LINE__, "cannot resolve the scratch directory", buffer.data());
  }
  return root;
}

void removeScratchRoot() {
  std::error_code error;
  // Steps out of the tree first, so the process does not stand in a directory being removed.
  fs::current_path("/", error);
  fs::remove_all(scratchRoot(), error);
}

}  // namespace

const std::string& scratchRoot() {
  static const std::string root = createScratchRoot();
  // Registered after `root` is built: exit handlers and static destructors run in reverse order,
  // so the handler can still read `root`.
  static const int registered = std::atexit(removeScratchRoot);
  (void)registered;
  return root;
}

void makeDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directory(path, error);
  if (error) {
    fuzzCheckFailed(__FILE__, __LINE__, "cannot create a directory", path);
  }
}

void removeTree(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
}

std::vector<std::string> directoryNames(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  // A directory that cannot be read gives an empty list, and an error on the way ends it early.
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified, and callers compare with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link to a directory gives false, as does a missing
  // path.
  return fs::is_directory(fs::symlink_status(path, error));
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error));
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (!out) {
    fuzzCheckFailed(__FILE__, __LINE__, "cannot write a scratch file", path);
  }
}

std::string currentPath() {
  std::error_code error;
  return fs::current_path(error).string();
}

const std::string& startDirectory() {
  static const std::string start = currentPath();
  return start;
}

namespace {
// Taken before the first input runs.
[[maybe_unused]] const std::string& kStartDirectory = startDirectory();
}  // namespace

void enterDirectory(const std::string& path) {
  if (chdir(path.c_str()) != 0) {
    fuzzCheckFailed(__FILE__, __LINE__, "cannot enter a scratch directory", path);
  }
}

std::vector<std::string> consoleLines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\n\nb" gives "a", "" and "b"; a final line feed adds no empty line.
  while (start < output.size()) {
    std::size_t feed = output.find('\n', start);
    if (feed == std::string::npos) {
      lines.push_back(output.substr(start));
      break;
    }
    lines.push_back(output.substr(start, feed - start));
    start = feed + 1;
  }
  return lines;
}

std::string printable(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (char c : bytes) {
    // Unsigned, since a negative char would index before the start of kHex: 0xC3 has to pick
    // digits 12 and 3.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      shown.push_back(c);
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\\') {
      // Doubled so that a backslash followed by "n" in the input differs from an escaped line
      // feed.
      shown += "\\\\";
    } else {
      shown += "\\x";
      shown.push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 15]);
    }
  }
  return shown;
}
