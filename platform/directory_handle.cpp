// The parts of a directory handle that every platform shares.
#include "platform/directory_handle.h"

#include "platform/directory.h"

namespace {
DirectoryHandle theOutputDirectory;
// Lives as long as the program, so that shownPrefix can return a reference even for a handle
// without a place.
const std::string kNoPrefix;
}  // namespace

const std::string& DirectoryHandle::shownPrefix() const { return place_ ? place_->shown : kNoPrefix; }

std::string DirectoryHandle::absolutePath() const {
  if (place_) {
    return place_->absolute;
  }
  std::string path;
  // Only the root already ends in the separator: "/" stays "/", while "/home" becomes "/home/". An
  // unreadable directory leaves the result empty.
  if (currentDirectory(path).ok() && !path.empty() && path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  return path;
}

const DirectoryHandle& outputDirectory() { return theOutputDirectory; }

void setOutputDirectory(const DirectoryHandle& directory) { theOutputDirectory = directory; }

std::string DirectoryHandle::pathOf(const std::string& name) const {
  return place_ ? place_->absolute + name : name;
}
