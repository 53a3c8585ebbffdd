// The list of the files a reference site run wrote, "site/.files", and the
// removal of the files an earlier run listed that this run did not write:
// pages of entries that are gone would otherwise stay reachable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_handle.h"

// The list's file name inside "site/".
inline constexpr const char* kManifestName = ".files";

// The list's bytes: each name followed by a line feed, in the order given.
std::string manifestText(const std::vector<std::string>& written);

// The names of a list's bytes: every line ended by a line feed (a last line
// without one may be cut short and is left out).
std::vector<std::string> manifestNames(std::string_view text);

// The names of `listed` that may be removed: those this run did not write
// (`written`), that are a plain file name of this platform (no separator,
// no byte below a space, not "." or ".."; anything else leads outside the
// site or elsewhere than the run could have written), and not the list
// itself.
std::vector<std::string> staleNames(const std::vector<std::string>& listed,
                                    const std::vector<std::string>& written);

// Reads the earlier list of the site directory `directory`, removes the
// stale files and links it names that are still a file or a link (never a
// directory, never what a link leads to, never a file that is also one
// this run wrote under a name equal but for case), and writes the new list
// of `written`. With no list, or one that cannot be read, nothing is
// removed. A name that cannot be removed is named on standard error, with
// its reason. Returns false when a stale name could not be removed (whether
// the new list was written is told by outputFilesFailedSince).
bool replaceManifest(const DirectoryHandle& directory, const std::vector<std::string>& written);
