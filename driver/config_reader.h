// The configuration file: comment lines, KEY=value settings applied one by
// one as they are read.
#pragma once

#include <string>
#include <string_view>

class Catalogue;

enum class ConfigResult {
  Read,               // read to its end, every setting applied
  CannotOpen,         // missing, unreadable or not a regular file
  SourceDirUnusable,  // a SOURCEDIR could not be entered; reading stopped
};

// Reads `fileName` (relative to the current directory) and applies each
// line; a UTF-8 byte order mark at the very start of the file is skipped.
// When a SOURCEDIR cannot be entered, prints "Cannot open source directory: "
// with its normalised path and stops there.
ConfigResult readConfig(Catalogue& catalogue, const std::string& fileName);

// Applies one line (without its line end): "/" first makes it a comment;
// leading "=" are skipped; the key runs to the next "=", the value is the
// rest. Unknown keys, unaccepted booleans and empty values are ignored.
// Returns false when a SOURCEDIR could not be entered.
bool applyConfigLine(Catalogue& catalogue, std::string_view line);
