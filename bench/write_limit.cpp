// The write limit: creates as many files with as many lines of the same average length as the tool wrote.
//
// Usage: bench_write_limit <directory> <files> <lines> <bytes>
// Creates <directory> if needed, then <files> files in it holding <lines> lines and <bytes> bytes in all,
// spread as evenly as the counts allow, with one write() per line, the tool's flush after every line.
// Usage: bench_write_limit --count <directory> [<ending>]
// Prints the files, lines and bytes of the regular files in <directory> (only those whose names end with
// <ending> when given), the counts for the run above.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool writeLine(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t count = write(fd, data, size);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// Counts the files of a tool's output directory, their line feeds and their bytes.
int count(const char* directory, const std::string& ending) {
  DIR* listing = opendir(directory);
  if (listing == nullptr) {
    std::perror(directory);
    return 1;
  }
  std::vector<char> buffer(1 << 20);
  unsigned long long files = 0;
  unsigned long long lines = 0;
  unsigned long long bytes = 0;
  while (struct dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name.size() < ending.size() ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0) {
      continue;
    }
    int fd = openat(dirfd(listing), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      continue;
    }
    ++files;
    for (;;) {
      ssize_t got = read(fd, buffer.data(), buffer.size());
      if (got <= 0) {
        break;
      }
      bytes += static_cast<unsigned long long>(got);
      for (ssize_t i = 0; i < got; ++i) {
        lines += buffer[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
      }
    }
    close(fd);
  }
  closedir(listing);
  std::printf("%llu %llu %llu\n", files, lines, bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--count") {
    return count(argv[2], argc == 4 ? argv[3] : "");
  }
  if (argc != 5) {
    std::fprintf(
        stderr,
        "usage: bench_write_limit <directory> <files> <lines> <bytes> | --count <directory> [<ending>]\n");
    return 2;
  }
  std::string directory = argv[1];
  unsigned long long files = std::strtoull(argv[2], nullptr, 10);
  unsigned long long lines = std::strtoull(argv[3], nullptr, 10);
  unsigned long long bytes = std::strtoull(argv[4], nullptr, 10);
  if (files == 0 || lines < files || bytes < lines) {
    std::fprintf(stderr, "bench_write_limit: need files > 0, lines >= files, bytes >= lines\n");
    return 2;
  }
  if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
    std::perror(directory.c_str());
    return 1;
  }
  // Line lengths: every line gets bytes / lines characters (newline included), the first
  // bytes % lines lines one more; files get lines / files lines, the first lines % files one more.
  unsigned long long lineLength = bytes / lines;
  unsigned long long longerLines = bytes % lines;
  std::vector<char> line(lineLength + 1, 'x');
  unsigned long long linesPerFile = lines / files;
  unsigned long long longerFiles = lines % files;
  unsigned long long lineIndex = 0;
  std::string name;
  for (unsigned long long file = 0; file < files; ++file) {
    name = directory + "/page" + std::to_string(file) + ".html";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      std::perror(name.c_str());
      return 1;
    }
    unsigned long long count = linesPerFile + (file < longerFiles ? 1 : 0);
    for (unsigned long long i = 0; i < count; ++i, ++lineIndex) {
      std::size_t size = static_cast<std::size_t>(lineLength + (lineIndex < longerLines ? 1 : 0));
      line[size - 1] = '\n';
      bool ok = writeLine(fd, line.data(), size);
      line[size - 1] = 'x';
      if (!ok) {
        std::perror(name.c_str());
        close(fd);
        return 1;
      }
    }
    close(fd);
  }
  return 0;
}
