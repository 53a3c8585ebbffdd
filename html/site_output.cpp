// The files of the reference site and their failures.
#include "html/site_output.h"

#include "html/site_manifest.h"
#include "platform/directory.h"
#include "platform/output_file.h"

// Gathers what a site run writes and whether it worked. Pages go through writeFile and the index
// scripts through the opener in openIndex; both note the file name in written_. The link and class
// tables are built on first use and kept. finish has to come last: it ends the index and hands the
// collected names to replaceManifest, and a name noted later would be missing from the list.
std::string SiteOutput::path(const std::string& fileName) {
  return std::string(kSiteDirectory) + kPathSeparator + fileName;
}

void SiteOutput::writeFile(const std::string& fileName, std::string_view bytes) {
  // Noted before the open, so a page that cannot be opened this time is not taken for a stale one
  // and removed.
  written_.push_back(fileName);
  OutputFile out;
  if (!out.open(path(fileName))) {
    ok_ = false;
    return;
  }
  out.write(bytes);
  if (!out.close()) {
    ok_ = false;
  }
}

std::string SiteOutput::linkOf(std::string_view name) {
  if (links_ == nullptr) {
    links_ = std::make_unique<SiteLinks>(catalogue_);
  }
  return links_->hrefOf(name);
}

const SiteClasses& SiteOutput::classes() {
  if (classes_ == nullptr) {
    classes_ = std::make_unique<SiteClasses>(catalogue_);
  }
  return *classes_;
}

void SiteOutput::openIndex() {
  index_.open([this](OutputFile& out, const std::string& fileName) {
    written_.push_back(fileName);
    return out.open(path(fileName));
  });
}

bool SiteOutput::finish() {
  if (!index_.finish(catalogue_)) {
    ok_ = false;
  }
  if (!replaceManifest(kSiteDirectory, written_)) {
    ok_ = false;
  }
  return ok_;
}
