// Relative paths between absolute paths, by a system's rules for paths.
#pragma once

#include <string>
#include <string_view>

// How a system spells absolute paths: the separator between their parts,
// and whether two names that differ only in ASCII letter case are one name.
// A path that begins with two separators where the separator is "\" (a
// Windows share, \\server\share\...) has its server and share as its root;
// any other path its first part (empty on POSIX, the drive on Windows).
struct PathRules {
  char separator;
  bool caseBlind;
};

// This system's rules: "/" and exact names on POSIX, "\" and names told
// apart without ASCII letter case on Windows.
extern const PathRules kPathRules;

// Gives in `path` the path that leads from the directory `from` to `to`,
// both absolute (as the current directory is reported; a trailing separator
// is ignored): ".." for each part of `from` below the parts the two share,
// then the parts of `to` below them, all joined by "/"; empty when the two
// are the same. Returns false, leaving `path` empty, when no relative path
// leads there because the two have different roots (drives or shares).
bool relativePath(std::string_view from, std::string_view to, const PathRules& rules, std::string& path);
