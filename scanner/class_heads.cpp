// Class heads, the parent typedefs after them, and the word forms' lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "scanner/declaration_forms.h"
#include "scanner/declaration_text.h"
#include "scanner/line_readers.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }

bool isIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::size_t passBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && isBlankByte(text[i])) {
    ++i;
  }
  return i;
}

std::size_t identifierEnd(std::string_view text, std::size_t i) {
  while (i < text.size() && isIdentifierByte(text[i])) {
    ++i;
  }
  return i;
}

// Where the line's first word ends when it is `keyword` and a blank follows
// it, else kNone.
std::size_t afterKeyword(std::string_view line, std::string_view keyword) {
  std::size_t at = passBlanks(line, 0);
  if (line.substr(at, keyword.size()) != keyword) {
    return kNone;
  }
  at += keyword.size();
  return at < line.size() && isBlankByte(line[at]) ? at : kNone;
}

// A base of a base list without the access words and `virtual` before it.
std::string baseOf(std::string_view piece) {
  std::string base = normalized(piece);
  for (;;) {
    bool cut = false;
    for (std::string_view word : {"public", "protected", "private", "virtual"}) {
      if (base.compare(0, word.size(), word) == 0 &&
          (base.size() == word.size() || !isIdentifierByte(base[word.size()]))) {
        base = normalized(std::string_view(base).substr(word.size()));
        cut = true;
      }
    }
    if (!cut) {
      return base;
    }
  }
}

}  // namespace

std::string_view withoutNulBytes(std::string_view text, std::size_t upTo, std::string& scratch) {
  upTo = std::min(upTo, text.size());
  if (std::memchr(text.data(), '\0', upTo) == nullptr) {
    return text;
  }
  scratch.assign(text.substr(0, upTo));
  bool afterNul = false;
  for (char& c : scratch) {
    afterNul = c != '\n' && (afterNul || c == '\0');
    if (afterNul && c != '\r') {
      c = ' ';
    }
  }
  return scratch;
}

bool startsWithWordKeyword(std::string_view line) { return wordFormOfLine(line) != nullptr; }

const DeclarationForm* wordFormOfLine(std::string_view line) {
  // Most lines that come here begin with no word form's initial.
  static constexpr struct Initials {
    bool of[256] = {};
    constexpr Initials() {
      for (const DeclarationForm& form : kDeclarationForms) {
        of[static_cast<unsigned char>(form.keyword[0])] |= isWordForm(form);
      }
    }
  } kInitials;
  const std::size_t first = passBlanks(line, 0);
  if (first == line.size() || !kInitials.of[static_cast<unsigned char>(line[first])]) {
    return nullptr;
  }
  for (const DeclarationForm& form : kDeclarationForms) {
    if (isWordForm(form) && afterKeyword(line, form.keyword) != kNone) {
      return &form;
    }
  }
  return nullptr;
}

std::size_t readClassHead(Catalogue& catalogue, std::string_view text, const DeclarationForm& form,
                          SourceLocation where) {
  // Only the lines a head may span can matter.
  std::size_t span = 0;
  for (std::size_t lines = 0; lines < kClassHeadLineLimit && span < text.size(); ++lines) {
    std::size_t feed = text.find('\n', span);
    span = feed == kNone ? text.size() : feed + 1;
  }
  std::string scratch;
  text = withoutNulBytes(text.substr(0, span), span, scratch);
  std::size_t at = afterKeyword(text, form.keyword);
  if (at == kNone) {
    return kReadOnAfterLine;
  }
  const std::size_t nameAt = passBlanks(text, at);
  const std::size_t nameEnd = identifierEnd(text, nameAt);
  if (nameEnd == nameAt) {
    return kReadOnAfterLine;
  }
  at = passBlanksAndComments(text, nameEnd);
  if (text.substr(at, 5) == "final" && (at + 5 == text.size() || !isIdentifierByte(text[at + 5]))) {
    at = passBlanksAndComments(text, at + 5);
  }
  // `class Outer::Inner` defines another class than Outer.
  const bool hasBases = at < text.size() && text[at] == ':';
  if (hasBases && at + 1 < text.size() && text[at + 1] == ':') {
    return kReadOnAfterLine;
  }
  const std::size_t stop = findOutsideLiterals(text, at, "{;");
  if (stop == kNone || text[stop] != '{' ||
      static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(stop),
                                          '\n')) >= kClassHeadLineLimit) {
    return kReadOnAfterLine;
  }
  ClassHead head;
  head.name = std::string(text.substr(nameAt, nameEnd - nameAt));
  if (hasBases) {
    std::vector<std::string_view> bases = splitArguments(text.substr(at + 1, stop - at - 1));
    if (!bases.empty()) {
      head.parent = baseOf(bases.front());
    }
  }
  head.source = where;
  catalogue.classHeads.push_back(std::move(head));
  return kReadOnAfterLine;
}

std::size_t readParentTypedef(Catalogue& catalogue, std::string_view text, const DeclarationForm& form,
                              SourceLocation where) {
  std::string scratch;
  std::string_view line = text.substr(0, text.find('\n'));
  line = withoutNulBytes(line, line.size(), scratch);
  std::size_t at = afterKeyword(line, form.keyword);
  if (at == kNone || catalogue.classHeads.empty()) {
    return kReadOnAfterLine;
  }
  ClassHead& head = catalogue.classHeads.back();
  if (head.source.file != where.file || head.parentFromTypedef) {
    return kReadOnAfterLine;
  }
  const std::size_t semicolon = line.find(';', at);
  if (semicolon == kNone || passBlanksAndComments(line, semicolon + 1) < line.size()) {
    return kReadOnAfterLine;
  }
  std::string_view declared = line.substr(at, semicolon - at);
  while (!declared.empty() && (isBlankByte(declared.back()) || declared.back() == '\r')) {
    declared.remove_suffix(1);
  }
  constexpr std::string_view kParent = "Parent";
  if (declared.size() <= kParent.size() || declared.substr(declared.size() - kParent.size()) != kParent ||
      isIdentifierByte(declared[declared.size() - kParent.size() - 1])) {
    return kReadOnAfterLine;
  }
  std::string parent = normalized(declared.substr(0, declared.size() - kParent.size()));
  if (!parent.empty()) {
    head.parent = std::move(parent);
    head.parentFromTypedef = true;
  }
  return kReadOnAfterLine;
}
