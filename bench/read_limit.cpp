// The read limit: walks a tree in the operating system's order and reads every file the tool would choose.
//
// Usage: bench_read_limit <tree>
// Nothing but the walk (opendir/readdir, names beginning with "." skipped) and one read() pass per chosen
// file into a large buffer; it prints the count of files and bytes read.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 64u << 20;

bool endsWith(const char* name, std::size_t length, const char* ending) {
  std::size_t size = std::strlen(ending);
  return length >= size && std::memcmp(name + length - size, ending, size) == 0;
}

// The tool's file name test: .h, .c, .cc or cpp, unless the last eight characters begin with d3dgl.
bool isChosen(const char* name) {
  std::size_t length = std::strlen(name);
  if (length >= 8 && std::memcmp(name + length - 8, "d3dgl", 5) == 0) {
    return false;
  }
  return endsWith(name, length, ".h") || endsWith(name, length, ".c") || endsWith(name, length, ".cc") ||
         endsWith(name, length, "cpp");
}

struct Totals {
  unsigned long files = 0;
  unsigned long long bytes = 0;
};

// Reads the whole file into the buffer, block after block until end of file.
void readFile(int directory, const char* name, char* buffer, Totals& totals) {
  int fd = openat(directory, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  for (;;) {
    ssize_t count = read(fd, buffer, kBufferSize);
    if (count <= 0) {
      break;
    }
    totals.bytes += static_cast<unsigned long long>(count);
  }
  close(fd);
  ++totals.files;
}

bool isDirectory(int directory, const struct dirent* entry) {
  if (entry->d_type == DT_DIR) {
    return true;
  }
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
    return false;
  }
  struct stat info;
  return fstatat(directory, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// Depth first and pre-order, as the tool walks: a subdirectory is visited where the listing meets it.
void walk(int directory, char* buffer, Totals& totals) {
  DIR* listing = fdopendir(directory);
  if (listing == nullptr) {
    close(directory);
    return;
  }
  while (struct dirent* entry = readdir(listing)) {
    if (entry->d_name[0] == '.') {
      continue;
    }
    if (isDirectory(dirfd(listing), entry)) {
      int child = openat(dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (child >= 0) {
        walk(child, buffer, totals);
      }
    } else if (isChosen(entry->d_name)) {
      readFile(dirfd(listing), entry->d_name, buffer, totals);
    }
  }
  closedir(listing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_read_limit <tree>\n");
    return 2;
  }
  int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  Totals totals;
  walk(root, buffer.get(), totals);
  std::printf("%lu files, %llu bytes\n", totals.files, totals.bytes);
  return 0;
}
