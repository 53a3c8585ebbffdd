// Class heads, the parent typedefs after them, and the word forms' lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_forms.h"
#include "scanner/declaration_text.h"
#include "scanner/line_readers.h"
#include "scanner/text_cleanup.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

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
  return at < line.size() && isBlank(line[at]) ? at : kNone;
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

bool startsWithWordKeyword(std::string_view line) { return wordFormOfLine(line) != nullptr; }

const DeclarationForm* wordFormOfLine(std::string_view line) {
  // Most lines that come here begin with no word form's initial.
  static constexpr struct WordForms {
    bool initial[256] = {};
    std::size_t rows[kFormCount] = {};
    std::size_t count = 0;
    constexpr WordForms() {
      for (std::size_t row = 0; row < kFormCount; ++row) {
        if (isWordForm(kDeclarationForms[row])) {
          initial[static_cast<unsigned char>(kDeclarationForms[row].keyword[0])] = true;
          rows[count++] = row;
        }
      }
    }
  } kWordForms;
  const std::size_t first = passBlanks(line, 0);
  if (first == line.size() || !kWordForms.initial[static_cast<unsigned char>(line[first])]) {
    return nullptr;
  }
  for (std::size_t i = 0; i < kWordForms.count; ++i) {
    const DeclarationForm& form = kDeclarationForms[kWordForms.rows[i]];
    const std::size_t at = afterKeyword(line, form.keyword);
    if (at == kNone) {
      continue;
    }
    // Lines the reader would pass over at once are no candidates: a
    // forward declaration, whose ";" comes before any "{", comment or
    // literal, and a typedef of no Parent.
    const std::string_view rest = line.substr(at);
    if (form.lines == readClassHead) {
      const std::size_t first = rest.find_first_of("{;/\"'");
      return first != kNone && rest[first] == ';' ? nullptr : &form;
    }
    if (form.lines == readParentTypedef) {
      return rest.find("Parent") == kNone ? nullptr : &form;
    }
    return &form;
  }
  return nullptr;
}

namespace {

enum class HeadOutcome { Head, NoHead, Undecided };

// Reads the head of `keyword` in `text` into `head`: Undecided when the text
// ends before it is decided, which for the whole span a head may take means
// no head.
HeadOutcome headIn(std::string_view text, std::string_view keyword, ClassHead& head) {
  std::size_t at = afterKeyword(text, keyword);
  if (at == kNone) {
    return HeadOutcome::NoHead;
  }
  const std::size_t nameAt = passBlanks(text, at);
  const std::size_t nameEnd = identifierEnd(text, nameAt);
  if (nameEnd == nameAt) {
    return nameEnd == text.size() ? HeadOutcome::Undecided : HeadOutcome::NoHead;
  }
  at = passBlanksAndComments(text, nameEnd);
  if (text.substr(at, 5) == "final" && (at + 5 == text.size() || !isIdentifierByte(text[at + 5]))) {
    at = passBlanksAndComments(text, at + 5);
  }
  if (at >= text.size()) {
    return HeadOutcome::Undecided;
  }
  // `class Outer::Inner` defines another class than Outer.
  const bool hasBases = text[at] == ':';
  if (hasBases && at + 1 == text.size()) {
    return HeadOutcome::Undecided;
  }
  if (hasBases && text[at + 1] == ':') {
    return HeadOutcome::NoHead;
  }
  const std::size_t stop = findOutsideLiterals(text, at, "{;");
  if (stop == kNone) {
    return HeadOutcome::Undecided;
  }
  if (text[stop] != '{') {
    return HeadOutcome::NoHead;
  }
  head.name = std::string(text.substr(nameAt, nameEnd - nameAt));
  if (hasBases) {
    std::vector<std::string_view> bases = splitArguments(text.substr(at + 1, stop - at - 1));
    if (!bases.empty()) {
      head.parent = baseOf(bases.front());
    }
  }
  return HeadOutcome::Head;
}

}  // namespace

std::size_t readClassHead(Catalogue&, ScanState& scan, std::string_view text, const DeclarationForm& form,
                          SourceLocation where) {
  ClassHead head;
  // Most heads are decided on their own line; the lines after it are looked
  // at only when it leaves the head open.
  const std::string_view line = text.substr(0, text.find('\n'));
  HeadOutcome outcome = HeadOutcome::Undecided;
  if (std::memchr(line.data(), '\0', line.size()) == nullptr) {
    outcome = headIn(line, form.keyword, head);
  }
  // Then its first two lines, where most of the others end, and last all
  // the lines it may take.
  std::string scratch;
  std::size_t span = line.size();
  std::size_t lines = 1;
  for (std::size_t upTo : {std::size_t{2}, kClassHeadLineLimit}) {
    if (outcome != HeadOutcome::Undecided) {
      break;
    }
    for (; lines < upTo && span < text.size(); ++lines) {
      std::size_t feed = text.find('\n', span + 1);
      span = feed == kNone ? text.size() : feed;
    }
    head = ClassHead();
    outcome = headIn(withoutNulBytes(text.substr(0, span), span, scratch), form.keyword, head);
    if (span == text.size()) {
      break;
    }
  }
  if (outcome != HeadOutcome::Head) {
    return kReadOnAfterLine;
  }
  head.source = where;
  scan.classHeads.push_back(std::move(head));
  return kReadOnAfterLine;
}

std::size_t readParentTypedef(Catalogue&, ScanState& scan, std::string_view text, const DeclarationForm& form,
                              SourceLocation where) {
  std::string scratch;
  std::string_view line = text.substr(0, text.find('\n'));
  line = withoutNulBytes(line, line.size(), scratch);
  std::size_t at = afterKeyword(line, form.keyword);
  if (at == kNone || scan.classHeads.empty()) {
    return kReadOnAfterLine;
  }
  ClassHead& head = scan.classHeads.back();
  if (head.source.file != where.file || head.parentFromTypedef) {
    return kReadOnAfterLine;
  }
  const std::size_t semicolon = line.find(';', at);
  if (semicolon == kNone || passBlanksAndComments(line, semicolon + 1) < line.size()) {
    return kReadOnAfterLine;
  }
  std::string_view declared = line.substr(at, semicolon - at);
  while (!declared.empty() && (isBlank(declared.back()) || declared.back() == '\r')) {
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
