// The run's setting operations: each stores a setting in the Catalogue and
// prints its console line; the source directory is entered at once.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

// A yes-or-no setting of the configuration file: its key, where it is
// stored, and the console lines that announce its two values (empty for a
// setting that is stored without a line).
struct FlagSetting {
  std::string_view key;
  bool Catalogue::*setting;
  std::string_view trueLine;
  std::string_view falseLine;
};

extern const FlagSetting kFlagSettings[7];

// Prints the setting's line for `value`, if it has one, then stores it.
void setFlag(Catalogue& catalogue, const FlagSetting& flag, bool value);
// Normalises `path` (a trailing separator added when it has none, "/" and
// "\" made the platform's separator), stores it, enters it and prints
// "Setting Base Directory to " with it. Returns false when the directory
// cannot be entered; the current directory then stays where it was.
bool setSourceDir(Catalogue& catalogue, std::string_view path);
// Stores `path` unchanged; prints nothing, enters nothing.
void setDocDir(Catalogue& catalogue, std::string_view path);

// Gives `path` with both "/" and "\" made the platform's separator.
std::string withPlatformSeparators(std::string_view path);
