// The run's setting operations: each stores a setting in the Catalogue and
// prints its console line; the source directory is entered at once.
#pragma once

#include <string>
#include <string_view>

class Catalogue;

// Prints "doHTML set to true" or "doHTML set to false", then stores it.
void setDoHTML(Catalogue& catalogue, bool value);
// Prints "doTXT set to true" or "doTXT set to false", then stores it.
void setDoTXT(Catalogue& catalogue, bool value);
// Normalises `path` (a trailing separator added when it has none, "/" and
// "\" made the platform's separator), stores it, enters it and prints
// "Setting Base Directory to " with it. Returns false when the directory
// cannot be entered; the current directory then stays where it was.
bool setSourceDir(Catalogue& catalogue, std::string_view path);
// Stores `path` unchanged; prints nothing, enters nothing.
void setDocDir(Catalogue& catalogue, std::string_view path);

// Gives `path` with both "/" and "\" made the platform's separator.
std::string withPlatformSeparators(std::string_view path);
