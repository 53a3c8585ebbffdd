// The files of the reference site and their failures.
#include "site/site_output.h"

#include "platform/output_file.h"
#include "site/site_manifest.h"

// Keeps one list, written_, of the names this run writes. writeFile and the opener set in
// openIndex both add a name before opening its file, so one that fails is listed too. finish()
// ends the index before passing the list on, so it comes last.
void SiteOutput::writeFile(const std::string& fileName, std::string_view bytes) {
  written_.push_back(fileName);
  OutputFile out;
  out.open(directory_, fileName);
  out.write(bytes);
  out.close();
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
    out.open(directory_, fileName);
    return true;
  });
}

bool SiteOutput::finish() {
  if (!index_.finish(catalogue_)) {
    ok_ = false;
  }
  // Runs even after the index failed.
  if (!replaceManifest(directory_, written_)) {
    ok_ = false;
  }
  return ok_;
}
