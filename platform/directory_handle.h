// A directory opened once, which output files are then named relative to:
// a later change of the current directory (the source walk's) moves none
// of them, so the writer thread never has to wait for one. The build
// chooses the platform's implementation (directory_posix.cpp: a descriptor
// of the directory for the *at calls; directory_win32.cpp: its absolute
// path, resolved once, that every name is joined to).
#pragma once

#include <memory>
#include <string>

#include "platform/status.h"

// What an opened directory holds. Shared by every copy of its handle, and
// given back (its descriptor closed) with the last one.
struct DirectoryPlace {
  int fd = -1;           // POSIX: the directory's descriptor
  std::string absolute;  // its absolute path, ending in the separator
  std::string shown;     // what names in it are printed after: "" or "site/"
  ~DirectoryPlace();
};

class DirectoryHandle {
 public:
  // The current directory, whichever it is at each use.
  DirectoryHandle() = default;

  // Opens the directory `path` (absolute, or relative to the current
  // directory); names in it are printed as they are. Fails, keeping the
  // handle as it was, when `path` cannot be entered, with the reason
  // entering it would give (missing, no directory, no search permission).
  Status open(const std::string& path);

  // Opens the directory `name` inside `parent`, making it first when it is
  // missing (a made directory counts in the fault plan); names in it are
  // printed after the parent's prefix, `name` and the separator. Fails,
  // keeping the handle as it was, when it cannot be made or is no
  // directory.
  Status openMade(const DirectoryHandle& parent, const std::string& name);

  // The prefix names in this directory are printed after.
  const std::string& shownPrefix() const;

  // The directory's absolute path as resolved at its opening, with its
  // final separator; for the current directory, the current directory's
  // (empty when it cannot be read).
  std::string absolutePath() const;

  // The path that reaches `name` in this directory without the handle:
  // its absolute path joined with `name` (`name` itself for the current
  // directory). For the platform's calls that take paths.
  std::string pathOf(const std::string& name) const;

  // For the platform's implementations: null for the current directory.
  const DirectoryPlace* place() const { return place_.get(); }

 private:
  std::shared_ptr<const DirectoryPlace> place_;
};

// The directory output files are created in unless they name another: the
// documentation directory while the outputs are written (the driver sets
// it), the current directory before and after (a default handle). Set and
// read on the thread that makes the outputs only; each file keeps its own
// copy for the writer thread.
const DirectoryHandle& outputDirectory();
void setOutputDirectory(const DirectoryHandle& directory);
