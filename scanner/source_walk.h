// The source tree walk: visits every directory below the current one,
// chooses the source files by name and scans them line by line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Catalogue;
struct ScanState;
class SourceReader;

// How the walk reads its chosen files.
enum class SourceReading {
  // A thread of its own reads them ahead, in the walk's order, while the
  // scan works through the earlier ones (scanner/read_ahead.h).
  Ahead,
  // The scan reads each file itself when the walk meets it: the twin that
  // the reading ahead is compared with.
  Plain,
};

// Takes the current directory as the scan root and walks the tree below it depth first, in the operating
// system's listing order, leaving out every name that begins with '.', and
// scans every chosen file into `catalogue`, the members it cannot attach yet
// held in `scan`; prints the opening, directory, file and closing lines;
// returns to the walk's root; then puts the newer-forms-unread diagnostic
// (noteUnreadNewerForms). Member resolution is the caller's next step.
// Never recurses: trees of any depth are walked alike. Every console line,
// record and diagnostic is the same whichever way `reading` says.
//
// `afterFile`, when given, is called after each chosen file is scanned, on
// this thread, in whatever directory the walk is then: every record the
// scan appended so far is complete by then, except for what member
// resolution does after the walk (which moves members to their classes and
// changes neither functions nor variables).
void scanSourceTree(Catalogue& catalogue, ScanState& scan, SourceReading reading = SourceReading::Ahead,
                    const std::function<void()>& afterFile = nullptr);

// Scans the entry `name` of the current directory through `reader` if it
// passes the name test: prints "   |-Scanning File: " and the name, then
// hands every piece to scanLine, or prints "   |-Cannot open file: " and the name when it
// cannot be opened or read or is not a regular file; opening never blocks.
// Returns false when the name test rejected it.
// `relativeDirectory` is the current directory's path below the scan root,
// with "/" after each part; the file is added to the catalogue's source
// files by that path, and its records keep it with their line numbers.
// With `bytes`, the file's whole content read already, it is scanned from
// them and not opened.
bool scanFile(Catalogue& catalogue, ScanState& scan, SourceReader& reader, const std::string& name,
              std::string_view relativeDirectory = {}, const std::string_view* bytes = nullptr);
