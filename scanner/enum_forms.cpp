// Enumerations and bitfields, with the values of their bodies.
#include <algorithm>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_forms.h"
#include "scanner/declaration_text.h"
#include "scanner/line_classifier.h"
#include "scanner/line_readers.h"

namespace {

// Turns the text from an enumeration keyword onward into one EnumEntry, or into one diagnostic and
// no entry. readEnumeration first finds the closing parenthesis and the name, then walks the
// following lines until isBodyEnd accepts one, and only then has valuesOf cut the lines between
// into values. The entry is appended last, so a failed read leaves the catalogue's enums as they
// were. The returned position tells the caller how far the text was used up, with 0 for a
// declaration that was not read.
constexpr std::size_t kNone = std::string_view::npos;

// Whether the line's first token, its blanks left out, is "End" and the
// keyword of an enumeration form.
bool isBodyEnd(std::string_view line) {
  // Blanks and carriage returns are dropped, so "End ImplementEnumType;" and a line ending in CR
  // LF both match. The rest must equal a keyword exactly: a longer identifier is no end line.
  std::string token;
  for (std::size_t i = firstTokenLead(line); i < line.size() && !isFirstTokenDelimiter(line[i]); ++i) {
    if (!isBlank(line[i]) && line[i] != '\r') {
      token.push_back(line[i]);
    }
  }
  constexpr std::string_view kEnd = "End";
  if (token.compare(0, kEnd.size(), kEnd) != 0) {
    return false;
  }
  // The keywords of all Bodies forms are tried, not just the one that opened the body, so either
  // end line closes either kind.
  for (const DeclarationForm& form : kDeclarationForms) {
    if (form.set == FormSet::Bodies && std::string_view(token).substr(kEnd.size()) == form.keyword) {
      return true;
    }
  }
  return false;
}

// Appends in call order; the callers here pass the location of the keyword's line, even when the
// fault lies further down.
void addDiagnostic(Catalogue& catalogue, DiagnosticCode code, std::string message, SourceLocation where) {
  catalogue.diagnostics.push_back(catalogue.diagnosticAt(code, "", std::move(message), where));
}

// The values of a body: each brace group, split at its top-level commas.
std::vector<EnumValue> valuesOf(std::string_view body) {
  std::vector<EnumValue> values;
  std::size_t at = 0;
  for (;;) {
    std::size_t open = findOutsideLiterals(body, at, "{");
    // A missing or unclosed brace ends the reading but keeps the values found so far.
    if (open == kNone) {
      return values;
    }
    std::size_t close = closingBraceOf(body, open);
    if (close == kNone) {
      return values;
    }
    std::vector<std::string_view> arguments = splitValueArguments(body.substr(open + 1, close - open - 1));
    if (!arguments.empty()) {
      EnumValue value;
      value.value = normalized(arguments[0]);
      if (arguments.size() > 1) {
        value.name = decodedLiterals(arguments[1]);
      }
      if (arguments.size() > 2) {
        value.doc = decodedLiterals(arguments[2]);
        // Set even when the doc decodes to nothing, which keeps { C, "C", "" } apart from { C, "C"
        // }.
        value.hasDoc = true;
      }
      values.push_back(std::move(value));
    }
    // Going on behind the closing brace keeps a brace inside a group from starting a value of its
    // own.
    at = close + 1;
  }
}

}  // namespace

std::size_t readEnumeration(Catalogue& catalogue, ScanState&, std::string_view text,
                            const DeclarationForm& form, SourceLocation where) {
  const std::size_t keywordEnd = firstTokenEnd(text);
  std::string scratch;
  text = withoutNulBytes(text, kDeclarationByteLimit, scratch);
  const DeclarationExtent extent = findDeclaration(text, keywordEnd);
  const std::string keyword(form.keyword);
  if (extent.outcome == DeclarationExtent::NoParenthesis) {
    addDiagnostic(catalogue, DiagnosticCode::MissingName,
                  "this " + keyword + " line has no token to name its entry, so none is made", where);
    return 0;
  }
  if (extent.outcome != DeclarationExtent::Closed) {
    addDiagnostic(catalogue, DiagnosticCode::CutDeclaration,
                  "this " + keyword + " declaration does not close within " +
                      std::to_string(kDeclarationLineLimit) + " lines or " +
                      std::to_string(kDeclarationByteLimit / 1024) + " KiB; it is not read",
                  where);
    return 0;
  }
  const std::vector<std::string_view> arguments = splitArguments(extent.inside);
  const ArgumentPositions& at = form.at;
  std::string name = at.name < arguments.size() ? compacted(arguments[at.name]) : std::string();
  if (name.empty()) {
    addDiagnostic(catalogue, DiagnosticCode::MissingName,
                  "this " + keyword + " line has no token to name its entry, so none is made", where);
    // Unlike the 0 of an unread declaration, this passes over the declaration's own lines; the
    // body after it is left to the scan.
    return extent.closeAt;
  }
  // The body: the lines after the one the declaration closes on, up to the
  // end line, which stands at most the line limit after the keyword's line.
  std::size_t lineStart = text.find('\n', extent.closeAt);
  // Line feeds before the closing parenthesis, so the closing line's distance from the keyword's
  // line. A declaration over three lines gives 2, and the loop's first increment makes its first
  // body line number 3.
  std::size_t line = static_cast<std::size_t>(
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(extent.closeAt), '\n'));
  const std::size_t bodyStart = lineStart == kNone ? text.size() : lineStart + 1;
  std::size_t endLine = kNone;
  for (lineStart = bodyStart; lineStart < text.size() && ++line <= kDeclarationLineLimit;) {
    std::size_t feed = text.find('\n', lineStart);
    if (feed == kNone) {
      // A last line without its line feed counts only at the file's end.
      if (text.size() < kDeclarationByteLimit && isBodyEnd(text.substr(lineStart))) {
        endLine = lineStart;
      }
      break;
    }
    if (isBodyEnd(text.substr(lineStart, feed - lineStart))) {
      endLine = lineStart;
      break;
    }
    lineStart = feed + 1;
  }
  if (endLine == kNone) {
    addDiagnostic(catalogue, DiagnosticCode::CutDeclaration,
                  "this " + keyword + " declaration has no End" + keyword + " line within " +
                      std::to_string(kDeclarationLineLimit) + " lines or " +
                      std::to_string(kDeclarationByteLimit / 1024) + " KiB after it; it is not read",
                  where);
    return 0;
  }
  EnumEntry entry;
  entry.name = std::move(name);
  entry.doc = at.doc < arguments.size() ? decodedLiterals(arguments[at.doc]) : std::string();
  // Taken from the opening keyword; the end line may be of the other kind.
  entry.bitfield = form.shape.bitfield;
  // Starts below the closing line, so a brace group on that line itself is not read.
  entry.values = valuesOf(text.substr(bodyStart, endLine - bodyStart));
  entry.source = where;
  catalogue.enums.push_back(std::move(entry));
  return endLine;
}
