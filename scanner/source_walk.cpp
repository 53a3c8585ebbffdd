// Source tree walk, kept on an explicit stack of open visits.
#include "scanner/source_walk.h"

#include <memory>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/standard_error.h"
#include "scanner/read_ahead.h"
#include "scanner/source_file_names.h"
#include "scanner/source_reader.h"
#include "scanner/source_scan.h"

namespace {

// Records that the source file or directory at `relativePath` (below the
// scan root) could not be opened or read, in scan order with the other
// diagnostics of the tree; it has no line of its own.
void addUnreadable(Catalogue& catalogue, const std::string& relativePath, std::string message) {
  catalogue.diagnostics.push_back(Diagnostic{DiagnosticCode::UnreadableSource, relativePath,
                                             std::move(message), DiagnosticOrigin::SourceTree, relativePath,
                                             0});
}

// One directory being visited: its path with the trailing separator, its
// listing and how far the walk has got through it.
struct Visit {
  std::string path;
  DirectoryIdentity identity;
  std::vector<DirectoryEntry> entries;
  std::size_t nextEntry = 0;
};

class TreeWalk {
 public:
  TreeWalk(Catalogue& catalogue, ScanState& scan, SourceReader& reader, ReadAhead* ahead,
           const std::function<void()>& afterFile)
      : catalogue_(catalogue), scan_(scan), reader_(reader), ahead_(ahead), afterFile_(afterFile) {}

  void run(const std::string& startDirectory) {
    enter(startDirectory, "");
    if (!visits_.empty()) {
      rootPathLength_ = visits_.front().path.size();
    }
    while (!visits_.empty()) {
      Visit& visit = visits_.back();
      if (visit.nextEntry == visit.entries.size()) {
        // The walk goes back to the parent's directory only when it opens a
        // file there: the next directory is entered by its full path.
        visits_.pop_back();
        continue;
      }
      const DirectoryEntry& entry = visit.entries[visit.nextEntry++];
      if (entry.name[0] == '.') {
        continue;
      }
      if (entry.isDirectory) {
        std::string parentPath = visit.path;
        std::string name = entry.name;
        enter(parentPath, name);
        continue;
      }
      std::string_view bytes;
      bool held = false;
      if (isChosenFileName(entry.name)) {
        held = ahead_ != nullptr && ahead_->take(visit.path + entry.name, bytes);
        if (!held) {
          returnTo(visits_.size() - 1);
        }
      }
      if (scanFile(catalogue_, scan_, reader_, entry.name, relativeDirectory(visit.path),
                   held ? &bytes : nullptr) &&
          afterFile_) {
        afterFile_();
      }
    }
    // Back where the walk began, as far as the system lets it: every
    // directory of the walk was entered by its full path.
    (void)changeDirectory(startDirectory);
  }

 private:
  // Starts the visit of parentPath + name, or leaves it out with a
  // "Skipping" line when it cannot be entered or is one of the directories
  // being visited already (a link back up the tree).
  void enter(const std::string& parentPath, const std::string& name) {
    std::string path = parentPath + name;
    DirectoryIdentity identity;
    bool identified = directoryIdentity(path, identity);
    if (identified && isBeingVisited(identity)) {
      consoleLine(" |-Skipping Directory: ", path + kPathSeparator);
      return;
    }
    // The walk's root is "" below itself.
    const std::string relative = visits_.empty() ? std::string() : relativeDirectory(parentPath) + name + "/";
    Status entered = changeDirectory(path);
    if (!entered.ok()) {
      consoleLine(" |-Skipping Directory: ", path + kPathSeparator);
      addUnreadable(catalogue_, relative,
                    "this source directory cannot be entered (" + entered.reason() +
                        "), so nothing in it is documented");
      return;
    }
    path.push_back(kPathSeparator);
    consoleLine(" |-Scanning Directory: ", path);
    current_ = visits_.size();
    visits_.emplace_back();
    Visit& visit = visits_.back();
    visit.path = std::move(path);
    visit.identity = identity;
    Status listed = listCurrentDirectory(visit.entries);
    if (!listed.ok()) {
      addUnreadable(
          catalogue_, relative,
          "this source directory cannot be listed (" + listed.reason() + "), so nothing in it is documented");
    }
  }

  // The part of a visit's path below the walk's root, with "/" between its
  // parts and after the last.
  std::string relativeDirectory(const std::string& path) const {
    std::string relative = path.substr(rootPathLength_);
    for (char& c : relative) {
      if (c == kPathSeparator) {
        c = '/';
      }
    }
    return relative;
  }

  // Makes the directory of visits_[index] the current one again, where the
  // walk left it for a directory below.
  void returnTo(std::size_t index) {
    if (current_ != index) {
      current_ = changeDirectory(visits_[index].path).ok() ? index : kNoVisit;
    }
  }

  bool isBeingVisited(const DirectoryIdentity& identity) const {
    for (const Visit& visit : visits_) {
      if (visit.identity == identity) {
        return true;
      }
    }
    return false;
  }

  Catalogue& catalogue_;
  ScanState& scan_;
  SourceReader& reader_;
  ReadAhead* ahead_;
  const std::function<void()>& afterFile_;
  std::vector<Visit> visits_;
  // The visit whose directory is the current directory. Entering a directory
  // makes it that of the new visit; a visit that ends leaves it, and the
  // index then stands for a later visit or none, so it is entered again.
  static constexpr std::size_t kNoVisit = ~std::size_t{0};
  std::size_t current_ = kNoVisit;
  std::size_t rootPathLength_ = 0;
};

}  // namespace

bool scanFile(Catalogue& catalogue, ScanState& scan, SourceReader& reader, const std::string& name,
              std::string_view relativeDirectory, const std::string_view* bytes) {
  if (!isChosenFileName(name)) {
    return false;
  }
  consoleLine("   |-Scanning File: ", name);
  std::string relativePath = std::string(relativeDirectory) + name;
  if (bytes != nullptr) {
    reader.openMemory(*bytes);
  } else if (!reader.open(name.c_str())) {
    const std::string& reason = reader.failure().reason();
    consoleLine("   |-Cannot open file: ", name);
    errorLine("cannot read the source file " + catalogue.scanRoot + kPathSeparator + relativePath + ": " +
              reason);
    addUnreadable(
        catalogue, relativePath,
        "this source file cannot be read (" + reason + "), so none of its declarations is documented");
    return true;
  }
  uint32_t file = static_cast<uint32_t>(catalogue.sourceFiles.size());
  catalogue.sourceFiles.push_back(std::move(relativePath));
  scanSource(catalogue, scan, reader, file);
  if (reader.readFailed()) {
    addUnreadable(catalogue, catalogue.sourceFiles[file],
                  "reading this source file failed before its end (" + reader.failure().reason() +
                      "), so what follows the part read is not documented");
  }
  reader.close();
  return true;
}

void scanSourceTree(Catalogue& catalogue, ScanState& scan, SourceReading reading,
                    const std::function<void()>& afterFile) {
  std::string startDirectory;
  Status located = currentDirectory(startDirectory);
  consoleLine("---Scanning Halcyne Directory---");
  if (located.ok()) {
    catalogue.scanRoot = startDirectory;
    if (!catalogue.scanRoot.empty() && catalogue.scanRoot.back() == kPathSeparator) {
      catalogue.scanRoot.pop_back();
    }
    // One reader, and so one block buffer, serves every file of the walk.
    SourceReader reader;
    std::unique_ptr<ReadAhead> ahead;
    if (reading == SourceReading::Ahead) {
      ahead = std::make_unique<ReadAhead>(startDirectory);
    }
    TreeWalk(catalogue, scan, reader, ahead.get(), afterFile).run(startDirectory);
  } else {
    // The start directory has no path any more (it was removed): there is
    // nothing to walk, and no path to name but the current directory's.
    consoleLine(" |-Skipping Directory: ", std::string(".") + kPathSeparator);
    catalogue.diagnostics.push_back(Diagnostic{
        DiagnosticCode::UnreadableSource, ".",
        "the directory the walk starts in has no path (" + located.reason() + "), so nothing is documented",
        DiagnosticOrigin::None, "", 0});
  }
  consoleLine("----------------------------");
  noteUnreadNewerForms(catalogue, scan);
}
