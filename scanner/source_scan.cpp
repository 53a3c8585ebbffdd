// The scan of a source file: each candidate piece handed to its form's
// parser or reader, with the lines after it where the form reads them.
#include "scanner/source_scan.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_forms.h"
#include "scanner/declaration_text.h"
#include "scanner/line_classifier.h"
#include "scanner/line_readers.h"
#include "scanner/newer_forms.h"
#include "scanner/source_reader.h"
#include "scanner/text_cleanup.h"

namespace {

// Records a diagnostic of the scan, read at `origin`.
void addScanDiagnostic(Catalogue& catalogue, DiagnosticCode code, std::string name, std::string message,
                       const PieceOrigin& origin) {
  catalogue.diagnostics.push_back(
      catalogue.diagnosticAt(code, std::move(name), std::move(message), origin.where));
}

const std::string* parseAsTheFormSays(Catalogue& catalogue, ScanState& scan, const DeclarationForm& form,
                                      std::string_view line, SourceLocation where) {
  switch (form.text) {
    case FormText::AsRead:
      return form.parse(catalogue, scan, line, form, where);
    case FormText::WithoutBlanks: {
      std::string copy(line);
      stripBlanks(copy);
      return form.parse(catalogue, scan, copy, form, where);
    }
    case FormText::Separated: {
      SeparatedCopy copy(line);
      return form.parse(catalogue, scan, copy.text(), form, where);
    }
    case FormText::Whole:
      break;
  }
  return nullptr;
}

void addMissingName(Catalogue& catalogue, const DeclarationForm& form, const PieceOrigin& origin) {
  addScanDiagnostic(
      catalogue, DiagnosticCode::MissingName, "",
      "this " + std::string(form.keyword) + " line has no token to name its entry, so none is made", origin);
}

// Reads the declaration of `form` whose keyword's line begins with `line`,
// over the lines after it when `reader` has them. Returns false, having
// done nothing, when the declaration of a classic form does not close: its
// first line is then read as one line.
// The bytes may have moved: `line` is set to where the piece stands now.
bool readWhole(Catalogue& catalogue, ScanState& scan, const DeclarationForm& form, std::string_view& line,
               const PieceOrigin& origin, SourceReader* reader, FileScope& scope) {
  std::size_t keywordEnd = firstTokenEnd(line);
  std::string_view text = reader != nullptr ? reader->lineAndFollowing(kDeclarationByteLimit) : line;
  line = text.substr(0, line.size());
  // What stands above the keyword's line, once the bytes have settled.
  scope.above = reader != nullptr ? TextAbove{reader->heldBefore(), reader->heldFromFileStart(),
                                              reader->pieceOffset() - reader->heldBefore().size()}
                                  : TextAbove{};
  DeclarationExtent extent = findDeclaration(text, keywordEnd);
  // As in a piece, a NUL byte ends the text of its line: the bytes from it
  // to the line's end count as blanks, so that every offset stays. Only the
  // bytes the declaration was looked for in can hold one that matters.
  std::size_t examined = extent.outcome == DeclarationExtent::Closed
                             ? extent.closeAt + 1
                             : std::min(text.size(), kDeclarationByteLimit);
  std::string withoutNul;
  if (std::memchr(text.data(), '\0', examined) != nullptr) {
    extent = findDeclaration(withoutNulBytes(text, kDeclarationByteLimit, withoutNul), keywordEnd);
  }
  if (extent.outcome != DeclarationExtent::Closed) {
    if (form.parse != nullptr) {
      return false;
    }
    if (extent.outcome == DeclarationExtent::NoParenthesis) {
      addMissingName(catalogue, form, origin);
    } else {
      addScanDiagnostic(catalogue, DiagnosticCode::CutDeclaration, "",
                        "this " + std::string(form.keyword) + " declaration does not close within " +
                            std::to_string(kDeclarationLineLimit) + " lines or " +
                            std::to_string(kDeclarationByteLimit / 1024) + " KiB; it is not read",
                        origin);
    }
    if (reader != nullptr) {
      reader->passOver(0);
    }
    return true;
  }
  bool made = form.read(catalogue, scan, splitArguments(extent.inside), form, origin.where, scope);
  if (reader != nullptr) {
    reader->passOver(extent.closeAt);
  }
  if (!made) {
    addMissingName(catalogue, form, origin);
  }
  return true;
}

// Parses a piece of a classic form as the form says, with its diagnostics.
// Gives the name of the record made, or nullptr when it made none.
const std::string* parseClassic(Catalogue& catalogue, ScanState& scan, const DeclarationForm& form,
                                std::string_view line, const PieceOrigin& origin) {
  const std::string* name = parseAsTheFormSays(catalogue, scan, form, line, origin.where);
  if (name == nullptr) {
    addMissingName(catalogue, form, origin);
  }
  if (origin.lineGoesOn) {
    addScanDiagnostic(catalogue, DiagnosticCode::CutLine, name == nullptr ? std::string() : *name,
                      "this " + std::string(form.keyword) + " line is longer than " +
                          std::to_string(SourceReader::kPieceLength) +
                          " characters; what follows them is not part of the declaration",
                      origin);
  }
  return name;
}

// Hands the line of a form with its own reader, and the lines after it when
// `reader` has them, to that reader.
void readLines(Catalogue& catalogue, ScanState& scan, const DeclarationForm& form, std::string_view line,
               const PieceOrigin& origin, SourceReader* reader) {
  std::string_view text = reader != nullptr ? reader->lineAndFollowing(kDeclarationByteLimit) : line;
  std::size_t readOn = form.lines(catalogue, scan, text, form, origin.where);
  if (reader != nullptr && readOn != kReadOnAfterLine) {
    reader->passOver(readOn);
  }
}

// Examines one piece, with the lines after it when `reader` has them.
bool scanPiece(Catalogue& catalogue, ScanState& scan, std::string_view line, const PieceOrigin& origin,
               SourceReader* reader, FileScope& scope) {
  if (line.empty()) {
    return false;
  }
  const bool startsLine = reader == nullptr || reader->pieceStartsLine();
  char first = line[0];
  char second = line.size() > 1 ? line[1] : '\0';
  if (scan.settings.newerForms && startsLine && mayBeDirective(line)) {
    readDirective(line, scope);
  }
  if (first == '}' || first == '{' || first == '*' || first == '#' ||
      (first == '/' && (second == '/' || second == '*'))) {
    return false;
  }
  const DeclarationForm* form = formOfLine(line);
  if (form == nullptr && scan.settings.newerForms && startsLine) {
    form = wordFormOfLine(line);
  }
  if (form == nullptr) {
    return true;
  }
  if (form->set != FormSet::Classic && !scan.settings.newerForms) {
    // Only a line's first token is a keyword: a piece inside a long line
    // starts no declaration.
    if (form->set == FormSet::Newer && startsLine) {
      if (scan.unreadNewerForms++ == 0) {
        scan.firstUnreadNewerForm = origin.where;
      }
    }
    return true;
  }
  if (form->lines != nullptr) {
    if (scan.settings.newerForms && startsLine) {
      readLines(catalogue, scan, *form, line, origin, reader);
    }
    return true;
  }
  if (scan.settings.newerForms && form->read != nullptr && startsLine) {
    if (form->shape.parsedFirst) {
      // The record is the classic one; what the whole declaration tells is
      // added to it when it closes.
      if (parseClassic(catalogue, scan, *form, line, origin) != nullptr) {
        readWhole(catalogue, scan, *form, line, origin, reader, scope);
      }
      return true;
    }
    if (readWhole(catalogue, scan, *form, line, origin, reader, scope)) {
      return true;
    }
  }
  if (form->parse == nullptr) {
    return true;
  }
  parseClassic(catalogue, scan, *form, line, origin);
  return true;
}

// Examines one piece and puts a function it declared into the file's open
// function group.
void scanPieceInScope(Catalogue& catalogue, ScanState& scan, std::string_view line, const PieceOrigin& origin,
                      SourceReader* reader, FileScope& scope) {
  const FunctionEntry* last = catalogue.functions.tail();
  scanPiece(catalogue, scan, line, origin, reader, scope);
  FunctionEntry* made = catalogue.functions.tail();
  if (made != last && !scope.functionGroup.empty()) {
    if (made->details == nullptr) {
      made->details = std::make_unique<EntryDetails>();
    }
    made->details->group = scope.functionGroup;
  }
}

}  // namespace

bool scanLine(Catalogue& catalogue, ScanState& scan, std::string_view line, const PieceOrigin& origin) {
  FileScope scope;
  return scanPiece(catalogue, scan, line, origin, nullptr, scope);
}

void scanSource(Catalogue& catalogue, ScanState& scan, SourceReader& reader, uint32_t file) {
  reader.lookForNewerForms(scan.settings.newerForms);
  FileScope scope;
  SourceLocation where;
  where.file = file;
  std::string_view piece;
  while (reader.nextCandidate(piece)) {
    where.line = static_cast<uint32_t>(reader.lineNumber());
    scanPieceInScope(catalogue, scan, piece, PieceOrigin{where, reader.lineGoesOn()}, &reader, scope);
  }
}

void noteUnreadNewerForms(Catalogue& catalogue, const ScanState& scan) {
  if (scan.settings.newerForms || scan.unreadNewerForms == 0) {
    return;
  }
  std::vector<Diagnostic>& diagnostics = catalogue.diagnostics;
  auto at = std::find_if(diagnostics.begin(), diagnostics.end(), [](const Diagnostic& diagnostic) {
    return diagnostic.code > DiagnosticCode::NewerFormsUnread;
  });
  diagnostics.insert(at, catalogue.diagnosticAt(DiagnosticCode::NewerFormsUnread, "",
                                                std::to_string(scan.unreadNewerForms) +
                                                    " declarations of newer forms are not read (set "
                                                    "NewerForms=1 to read them)",
                                                scan.firstUnreadNewerForm));
}
