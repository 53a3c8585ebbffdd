// The site's first pages (the main index and the function pages) written
// while the scan goes on, where that cannot change what the run leaves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "html/html_writer.h"
#include "platform/directory_handle.h"

class Catalogue;
struct RunSettings;

// When the site's first pages are written.
enum class PageWriting {
  // While the scan goes on, where they can be (see ScanTimePages).
  DuringScan,
  // All after the scan: the twin the tests compare the other way with.
  AfterScan,
};

// The pages written during the scan, for one run. They are written only
// when that cannot change a byte of any file, console line, standard-error
// line or the exit status: the HTML output is on, a DOCDIR is given and is
// a directory that can be entered now (so that its creation, or the line
// that says it cannot be opened, keeps its place after the scan), it is
// neither the scan root nor inside it (the walk would meet the new files),
// and no earlier catalogue is compared with (the file it names could be
// one of the pages). The pages are then written in the order the site
// writes them, before any other output file, so every file sees the same
// calls in the same order as when written after the scan.
class ScanTimePages {
 public:
  ScanTimePages() = default;
  ScanTimePages(const ScanTimePages&) = delete;
  ScanTimePages& operator=(const ScanTimePages&) = delete;
  // Forgets lines still held, should the run end before the site prints
  // them.
  ~ScanTimePages();

  // Called in the scan root before the walk: decides, and when the pages
  // are to be written during the scan, makes the documentation directory
  // the output directory and writes the main index.
  void start(const RunSettings& settings, PageWriting writing);

  // Called after each scanned file: writes the pages of the functions the
  // scan completed since the last call.
  void afterFile(const Catalogue& catalogue);

  bool active() const { return active_; }

  // The pages written, for writeHTML; null when none are written early.
  const EarlyPages* pages() const { return active_ ? &pages_ : nullptr; }

  // The documentation directory, opened before the scan; only when active.
  const DirectoryHandle& directory() const { return directory_; }

  // The count of output files opened before the first page: the mark the
  // run's status is taken from.
  std::uint64_t firstFile() const { return firstFile_; }

 private:
  bool active_ = false;
  DirectoryHandle directory_;
  EarlyPages pages_;
  std::uint64_t firstFile_ = 0;
};

// What the last run wrote during its scan, for the tests.
struct ScanTimeFigures {
  bool active = false;
  bool mainIndex = false;
  std::size_t functionPages = 0;
};
ScanTimeFigures lastScanTimeFigures();

// Whether the directory `path` is the current directory or lies inside it
// (its own parents, not the path's text, are followed up to the file
// system's root). True also when that cannot be told.
bool isAtOrBelowCurrentDirectory(const std::string& path);
