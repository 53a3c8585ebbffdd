// The text writer: five text files, one per kind, written into the current
// directory.
#pragma once

class Catalogue;

// Writes the five files and their console lines. Returns false when any file
// could not be created or written.
bool writeText(const Catalogue& catalogue);
