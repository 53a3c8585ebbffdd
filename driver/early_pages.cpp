// Pages written during the scan.
#include "driver/early_pages.h"

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "driver/setting_operations.h"
#include "platform/directory.h"
#include "platform/held_lines.h"
#include "platform/output_file.h"
#include "platform/write_queue.h"

namespace {

// A bound on the parents followed: deeper than any path a system accepts.
constexpr int kMostParents = 4096;

// Set and read on the thread that makes the run's writes.
ScanTimeFigures figuresOfLast;

}  // namespace

bool isAtOrBelowCurrentDirectory(const std::string& path) {
  DirectoryIdentity current;
  if (!directoryIdentity(".", current)) {
    return true;
  }
  std::string at = path;
  DirectoryIdentity identity;
  if (!directoryIdentity(at, identity)) {
    return true;
  }
  for (int parents = 0; parents < kMostParents; ++parents) {
    if (identity == current) {
      return true;
    }
    at += kPathSeparator;
    at += "..";
    DirectoryIdentity parent;
    if (!directoryIdentity(at, parent)) {
      return true;
    }
    // The file system's root is its own parent.
    if (parent == identity) {
      return false;
    }
    identity = parent;
  }
  return true;
}

ScanTimeFigures lastScanTimeFigures() { return figuresOfLast; }

ScanTimePages::~ScanTimePages() {
  figuresOfLast = ScanTimeFigures{active_, pages_.wroteMainIndex(), pages_.functionPages()};
  if (active_) {
    // No page is made from the records after they are gone.
    awaitQueuedWrites();
    discardHeldLines();
  }
}

void ScanTimePages::start(const RunSettings& settings, PageWriting writing) {
  firstFile_ = outputFilesOpened();
  if (writing != PageWriting::DuringScan || !settings.doHTML || settings.docDir.empty() ||
      !settings.compareWith.empty()) {
    return;
  }
  const std::string target = withPlatformSeparators(settings.docDir);
  if (!directory_.open(target).ok() || isAtOrBelowCurrentDirectory(target)) {
    directory_ = DirectoryHandle();
    return;
  }
  active_ = true;
  setOutputDirectory(directory_);
  pages_.setDirectory(directory_);
  pages_.writeMainIndex();
}

void ScanTimePages::afterFile(const Catalogue& catalogue) {
  if (active_) {
    pages_.writeFunctionPages(catalogue.functions);
  }
}
