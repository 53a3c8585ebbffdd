// Text clean-ups.
#include "scanner/text_cleanup.h"

#include <algorithm>

void stripBlanks(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }),
             text.end());
}

void markSeparators(std::string& text) {
  bool outside = true;
  for (char& c : text) {
    if (outside && (c == ',' || c == ')' || c == '(' || c == ';')) {
      c = '^';
    }
    if (c == '"') {
      outside = !outside;
    }
  }
}

void stripQuotes(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '"'; }),
             text.end());
}

namespace {

// How copySeparated treats each byte.
enum ByteClass : unsigned char { kKept = 0, kBlank = 1, kSeparator = 2, kQuote = 3 };

struct ByteClasses {
  constexpr ByteClasses() : classes{} {
    classes[static_cast<unsigned char>(' ')] = kBlank;
    classes[static_cast<unsigned char>('\t')] = kBlank;
    for (char c : {',', ')', '(', ';'}) {
      classes[static_cast<unsigned char>(c)] = kSeparator;
    }
    classes[static_cast<unsigned char>('"')] = kQuote;
  }
  unsigned char classes[256];
};

constexpr ByteClasses kByteClasses;

}  // namespace

std::size_t copySeparated(std::string_view text, char* out) {
  // Blanks change nothing of the quote state, so leaving them out while
  // marking gives what the two passes give. Every byte is written and only
  // the kept ones advance the end, which spares a branch per byte.
  std::size_t size = 0;
  bool outside = true;
  for (char c : text) {
    unsigned char kind = kByteClasses.classes[static_cast<unsigned char>(c)];
    out[size] = kind == kSeparator && outside ? '^' : c;
    size += kind != kBlank ? 1 : 0;
    outside = outside != (kind == kQuote);
  }
  return size;
}

SeparatedCopy::SeparatedCopy(std::string_view line) {
  char* out = inline_;
  if (line.size() > sizeof inline_) {
    heap_.reset(new char[line.size()]);
    out = heap_.get();
  }
  text_ = std::string_view(out, copySeparated(line, out));
}

bool blanksThen(std::string_view text, std::size_t& i, std::string_view word) {
  i = passBlanks(text, i);
  if (text.substr(i, word.size()) != word) {
    return false;
  }
  i += word.size();
  return true;
}

bool identifierAt(std::string_view text, std::size_t& i, std::string_view& word) {
  i = passBlanks(text, i);
  std::size_t start = i;
  while (i < text.size() && isIdentifierByte(text[i])) {
    ++i;
  }
  word = text.substr(start, i - start);
  return !word.empty();
}
