// Examining a path itself and removing a file or a link, never following a
// link and never touching a directory. The build chooses the platform's
// implementation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/directory_handle.h"
#include "platform/status.h"

// What a path names itself, a link not followed.
enum class PathKind { File, Link, Directory, Other };

struct PathFacts {
  PathKind kind = PathKind::Other;
  // The device and file number that tell two names of one file apart from
  // names of two files.
  uint64_t device = 0;
  uint64_t file = 0;
};

// Examines `path` (relative to `in`) itself without following a final
// link. Returns false when it does not exist or cannot be examined.
bool examinePath(const std::string& path, PathFacts& facts, const DirectoryHandle& in = DirectoryHandle());

// Removes `path` (relative to `in`) when it is a regular file or a link
// (the link itself, not what it leads to). Fails with the system's reason
// when it is neither or cannot be removed.
Status removeFileOrLink(const std::string& path, const DirectoryHandle& in = DirectoryHandle());
