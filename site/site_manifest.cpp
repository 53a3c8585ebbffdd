// The site's list of written files and the removal of stale ones.
#include "site/site_manifest.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/directory.h"
#include "platform/file_io.h"
#include "platform/file_removal.h"
#include "platform/output_file.h"
#include "platform/standard_error.h"
#include "platform/write_queue.h"
#include "site/site_layout.h"

namespace {

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || leadsOutOfFileName(c)) {
      return false;
    }
  }
  return true;
}

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    c = foldAscii(c);
  }
  return folded;
}

// Reads the whole of `name` in `directory` into `text`; false when it is
// missing, not a regular file or cannot be read.
bool readWhole(const DirectoryHandle& directory, const std::string& name, std::string& text) {
  int fd = -1;
  if (!openForReading(name.c_str(), fd, nullptr, directory).ok()) {
    return false;
  }
  char buffer[1 << 14];
  bool ok = true;
  for (;;) {
    std::size_t count = 0;
    if (!readSome(fd, buffer, sizeof buffer, count).ok()) {
      ok = false;
      break;
    }
    if (count == 0) {
      break;
    }
    text.append(buffer, count);
  }
  closeReadFile(fd);
  return ok;
}

bool sameFile(const DirectoryHandle& directory, const std::string& a, const std::string& b) {
  PathFacts first;
  PathFacts second;
  return examinePath(a, first, directory) && examinePath(b, second, directory) &&
         first.device == second.device && first.file == second.file;
}

}  // namespace

std::string manifestText(const std::vector<std::string>& written) {
  std::string text;
  for (const std::string& name : written) {
    text.append(name);
    text.push_back('\n');
  }
  return text;
}

std::vector<std::string> manifestNames(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      break;
    }
    names.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::vector<std::string> staleNames(const std::vector<std::string>& listed,
                                    const std::vector<std::string>& written) {
  const std::unordered_set<std::string_view> writtenNames(written.begin(), written.end());
  std::unordered_set<std::string_view> taken;
  std::vector<std::string> stale;
  for (const std::string& name : listed) {
    if (isPlainFileName(name) && name != kManifestName && writtenNames.count(name) == 0 &&
        taken.insert(name).second) {
      stale.push_back(name);
    }
  }
  return stale;
}

bool replaceManifest(const DirectoryHandle& directory, const std::vector<std::string>& written) {
  bool removedAll = true;
  std::string previous;
  if (readWhole(directory, kManifestName, previous)) {
    const std::vector<std::string> stale = staleNames(manifestNames(previous), written);
    std::unordered_map<std::string, const std::string*> writtenByFold;
    if (!stale.empty()) {
      // The stale files go after the files handed to the writer so far, so
      // that a run's file calls come in one order.
      awaitQueuedWrites();
      for (const std::string& name : written) {
        writtenByFold.emplace(foldedName(name), &name);
      }
    }
    for (const std::string& name : stale) {
      PathFacts facts;
      if (!examinePath(name, facts, directory) ||
          (facts.kind != PathKind::File && facts.kind != PathKind::Link)) {
        continue;
      }
      // On a system that ignores case the stale name may be a name of a
      // file this run wrote.
      const auto twin = writtenByFold.find(foldedName(name));
      if (twin != writtenByFold.end() && sameFile(directory, name, *twin->second)) {
        continue;
      }
      const Status removed = removeFileOrLink(name, directory);
      if (!removed.ok()) {
        errorLine("cannot remove " + directory.shownPrefix() + name + ": " + removed.reason());
        removedAll = false;
      }
    }
  }
  OutputFile out;
  out.open(directory, kManifestName);
  out.write(manifestText(written));
  out.close();
  return removedAll;
}
