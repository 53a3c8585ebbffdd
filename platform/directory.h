// The operating system's directory services, the program's only door to them.
// The build chooses the platform's implementation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/status.h"

// The separator the program joins and prints paths with.
extern const char kPathSeparator;

// True for a byte that would make a file name lead somewhere other than the
// current directory: "/" and "\" everywhere, and on Windows also ":" (a
// drive or a data stream).
bool leadsOutOfFileName(char c);

// Reads the absolute path of the current directory into `path`. Fails, and
// leaves `path` empty, when it cannot be read.
Status currentDirectory(std::string& path);

// Makes `path` (absolute or relative to the current directory) the current
// directory. Fails, leaving the current directory as it was, when it cannot
// be entered.
Status changeDirectory(const std::string& path);

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;  // after following links; false for a dangling one
};

// Lists every entry of the current directory, "." and ".." included, in the
// order the operating system returns them (never sorted). Fails, with no
// entries, when the directory cannot be listed.
Status listCurrentDirectory(std::vector<DirectoryEntry>& entries);

// Lists the directory `path` (absolute or relative to the current directory)
// the same way, without entering it; each entry is told apart as seen from
// that directory. May be called from any thread.
Status listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries);

struct DirectoryIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const DirectoryIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// Gives the device and inode of the directory `path` leads to (links
// followed). Returns false when it cannot be examined.
bool directoryIdentity(const std::string& path, DirectoryIdentity& identity);

// Creates the directory `path` and every missing parent. Fails when any of
// them cannot be created, or when `path` is there but is no directory.
Status makeDirectories(const std::string& path);
