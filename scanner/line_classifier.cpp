// Line classification: the form of a line's first token.
#include "scanner/line_classifier.h"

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
  std::size_t first = passBlanks(token, 0);
  if (first == token.size()) {
    return nullptr;
  }
  char lead = token[first];
  if (!isKeywordInitial(lead, kNewerFormsPrefixes)) {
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
    if (isWordForm(form)) {
      continue;  // told by the line's first word, not its first token
    }
    if (blanks ? form.keyword[0] == lead && equalsWithoutBlanks(token, form.keyword)
               : token == form.keyword) {
      return &form;
    }
  }
  return nullptr;
}

std::size_t firstTokenEnd(std::string_view line) {
  std::size_t end = firstTokenLead(line);
  while (end < line.size() && !isFirstTokenDelimiter(line[end])) {
    ++end;
  }
  return end;
}

const DeclarationForm* formOfLine(std::string_view line) {
  if (!mayHoldDeclaration(line, kNewerFormsPrefixes)) {
    return nullptr;
  }
  std::size_t first = firstTokenLead(line);
  return formOfToken(line.substr(first, firstTokenEnd(line) - first));
}
