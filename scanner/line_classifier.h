// Line classification: which declaration, if any, a source line holds,
// judged by its first character and its first token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "scanner/declaration_forms.h"
#include "scanner/line_readers.h"
#include "scanner/newer_forms.h"
#include "scanner/text_cleanup.h"

class Catalogue;
struct ScanState;
class SourceReader;

// The delimiters strtok is given for a line's first token: "(),;\n".
constexpr bool isFirstTokenDelimiter(char c) {
  return c == '(' || c == ')' || c == ',' || c == ';' || c == '\n';
}

// The quick tests below hold only for keywords of at least a head's length
// (but for the word forms', which a blank ends), made of bytes that are
// neither blanks, first-token delimiters nor NUL, and none of them a copy
// of another.
constexpr bool keywordsSuitTheQuickTests() {
  for (std::size_t row = 0; row < kFormCount; ++row) {
    const DeclarationForm& form = kDeclarationForms[row];
    for (std::size_t other = 0; other < row; ++other) {
      if (kDeclarationForms[other].keyword == form.keyword) {
        return false;
      }
    }
    if (form.keyword.size() < kKeywordHeadLength && !isWordForm(form)) {
      return false;
    }
    for (char c : form.keyword) {
      if (isBlank(c) || isFirstTokenDelimiter(c) || c == '\0') {
        return false;
      }
    }
  }
  return true;
}
static_assert(keywordsSuitTheQuickTests(), "a keyword the quick tests cannot find");

// Whether `c` is the first character of a keyword of `prefixes`.
constexpr bool isKeywordInitial(char c, const KeywordPrefixes& prefixes = kKeywordPrefixes) {
  for (std::size_t i = 0; i < prefixes.initialCount; ++i) {
    if (prefixes.initials[i] == c) {
      return true;
    }
  }
  return false;
}

// Whether the kKeywordHeadLength bytes at `head` are the first characters of
// a keyword of `prefixes`.
inline bool isKeywordHead(const char* head, const KeywordPrefixes& prefixes = kKeywordPrefixes) {
  for (std::size_t i = 0; i < prefixes.headCount; ++i) {
    if (std::memcmp(head, prefixes.heads[i].data(), kKeywordHeadLength) == 0) {
      return true;
    }
  }
  return false;
}

// Gives the position of the first byte of the line's first token that is not
// a blank, or the line's length when the first token is blank or missing.
// The first token starts after the leading delimiters.
inline std::size_t firstTokenLead(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isFirstTokenDelimiter(line[i])) {
    ++i;
  }
  while (i < line.size() && isBlank(line[i])) {
    ++i;
  }
  return i;
}

// A quick test that most lines fail: a declaration's first token begins,
// once its blanks are left out, with the head of a keyword of `prefixes`.
// A line that fails it for kKeywordPrefixes declares nothing a run without
// the newer forms reads or counts.
inline bool mayHoldDeclaration(std::string_view line, const KeywordPrefixes& prefixes = kKeywordPrefixes) {
  char head[kKeywordHeadLength];
  std::size_t count = 0;
  for (std::size_t i = firstTokenLead(line); i < line.size() && count < sizeof head; ++i) {
    char c = line[i];
    if (isBlank(c)) {
      continue;
    }
    if (isFirstTokenDelimiter(c)) {
      break;
    }
    head[count++] = c;
  }
  return count == sizeof head && isKeywordHead(head, prefixes);
}

// The same quick test for a run that reads the newer forms: a line of any
// form's keyword, or one that may define or undefine an offset macro.
inline bool mayHoldNewerDeclaration(std::string_view line) {
  return mayHoldDeclaration(line, kNewerFormsPrefixes) || mayBeDirective(line) || startsWithWordKeyword(line);
}

// The quick test of a run: mayHoldNewerDeclaration when it reads the newer
// forms, mayHoldDeclaration otherwise.
inline bool mayHoldCandidate(std::string_view line, bool newerForms) {
  return newerForms ? mayHoldNewerDeclaration(line) : mayHoldDeclaration(line);
}

// Gives the form whose keyword a first token equals once its spaces and tabs
// are removed, or nullptr.
const DeclarationForm* formOfToken(std::string_view token);

// Gives the form of a whole line: its first token is cut as strtok would
// with "(),;\n"; nullptr for a line of delimiters only or of no form.
const DeclarationForm* formOfLine(std::string_view line);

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
