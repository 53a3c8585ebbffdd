// The scan of a source file: which pieces it examines, what each is handed
// to, and the diagnostics of the scan.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/entries.h"

class Catalogue;
struct ScanState;
class SourceReader;

// Where a piece was read, and whether its line goes on in a later piece (the
// line is longer than a piece).
struct PieceOrigin {
  SourceLocation where;
  bool lineGoesOn = false;
};

// Examines one line (at most 255 characters, no line feed) and hands a
// declaration to its form's parser, prepared as the form says, with where it
// was read. A declaration from which no record is made gets a missing-name
// diagnostic, and one whose line goes on a cut-line diagnostic, in that
// order. Returns false for a line the first-character test ignores (empty,
// "}", "{", "//", "/*", "*", "#"), true otherwise. With the newer forms on,
// the line is all there is of its declaration (scanSource reads the lines
// after it); with them off, a line of a newer form is counted.
bool scanLine(Catalogue& catalogue, ScanState& scan, std::string_view line, const PieceOrigin& origin = {});

// Scans every piece of the file `reader` has open that may hold a
// declaration; `file` is the file's index among the catalogue's source
// files. With the newer forms on, a declaration read as a whole (a newer
// form's, addField's, Con::addVariable's, or a field group's) runs from its
// keyword's line to the line of its closing parenthesis, and the lines it
// spans are not examined again; one that does not close gives a
// cut-declaration diagnostic, and the scan goes on at the line after its
// keyword's line. The file's offset macros and field group end with it.
void scanSource(Catalogue& catalogue, ScanState& scan, SourceReader& reader, uint32_t file);

// With the newer forms off, when lines of newer forms were met: puts the
// newer-forms-unread diagnostic, which counts them and stands at the first,
// right after the configuration's diagnostics.
void noteUnreadNewerForms(Catalogue& catalogue, const ScanState& scan);
