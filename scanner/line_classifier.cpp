// Line classification and dispatch to the declaration parsers.
#include "scanner/line_classifier.h"

#include <string>

#include "catalogue/catalogue.h"
#include "scanner/source_reader.h"
#include "scanner/text_cleanup.h"

namespace {

// Compares `token` with its blanks left out against `keyword`, without
// copying the token.
bool equalsWithoutBlanks(std::string_view token, std::string_view keyword) {
  std::size_t k = 0;
  for (char c : token) {
    if (isBlank(c)) {
      continue;
    }
    if (k == keyword.size() || keyword[k] != c) {
      return false;
    }
    ++k;
  }
  return k == keyword.size();
}

}  // namespace

const DeclarationForm* formOfToken(std::string_view token) {
  // Most tokens stop at their first character, which begins no keyword.
  std::size_t first = 0;
  while (first < token.size() && isBlank(token[first])) {
    ++first;
  }
  if (first == token.size()) {
    return nullptr;
  }
  char lead = token[first];
  if (!isKeywordInitial(lead)) {
    return nullptr;
  }
  // Most tokens hold no blank, and then only a keyword of their length can
  // match.
  token.remove_prefix(first);
  bool blanks = false;
  for (char c : token) {
    blanks = blanks || isBlank(c);
  }
  for (const DeclarationForm& form : kDeclarationForms) {
    if (blanks ? form.keyword[0] == lead && equalsWithoutBlanks(token, form.keyword)
               : token == form.keyword) {
      return &form;
    }
  }
  return nullptr;
}

const DeclarationForm* formOfLine(std::string_view line) {
  if (!mayHoldDeclaration(line)) {
    return nullptr;
  }
  std::size_t first = firstTokenLead(line);
  std::size_t end = first;
  while (end < line.size() && !isFirstTokenDelimiter(line[end])) {
    ++end;
  }
  return formOfToken(line.substr(first, end - first));
}

namespace {

// Records a diagnostic of the scan, read at `origin`.
void addScanDiagnostic(Catalogue& catalogue, DiagnosticCode code, std::string name, std::string message,
                       const PieceOrigin& origin) {
  catalogue.diagnostics.push_back(
      catalogue.diagnosticAt(code, std::move(name), std::move(message), origin.where));
}

const std::string* parseAsTheFormSays(Catalogue& catalogue, const DeclarationForm& form,
                                      std::string_view line, SourceLocation where) {
  switch (form.text) {
    case FormText::AsRead:
      return form.parse(catalogue, line, form, where);
    case FormText::WithoutBlanks: {
      std::string copy(line);
      stripBlanks(copy);
      return form.parse(catalogue, copy, form, where);
    }
    case FormText::Separated: {
      SeparatedCopy copy(line);
      return form.parse(catalogue, copy.text(), form, where);
    }
  }
  return nullptr;
}

}  // namespace

bool scanLine(Catalogue& catalogue, std::string_view line, const PieceOrigin& origin) {
  if (line.empty()) {
    return false;
  }
  char first = line[0];
  char second = line.size() > 1 ? line[1] : '\0';
  if (first == '}' || first == '{' || first == '*' || first == '#' ||
      (first == '/' && (second == '/' || second == '*'))) {
    return false;
  }
  const DeclarationForm* form = formOfLine(line);
  if (form == nullptr) {
    return true;
  }
  const std::string* name = parseAsTheFormSays(catalogue, *form, line, origin.where);
  if (name == nullptr) {
    addScanDiagnostic(
        catalogue, DiagnosticCode::MissingName, "",
        "this " + std::string(form->keyword) + " line has no token to name its entry, so none is made",
        origin);
  }
  if (origin.lineGoesOn) {
    addScanDiagnostic(catalogue, DiagnosticCode::CutLine, name == nullptr ? std::string() : *name,
                      "this " + std::string(form->keyword) + " line is longer than " +
                          std::to_string(SourceReader::kPieceLength) +
                          " characters; what follows them is not part of the declaration",
                      origin);
  }
  return true;
}
