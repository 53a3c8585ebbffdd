// The text clean-ups the classifier and the declaration parsers apply, each
// changing its text in place.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/ascii.h"

// Only spaces and horizontal tabs are blanks.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Whether `c` may stand in a C identifier: an ASCII letter or digit, or "_".
constexpr bool isIdentifierByte(char c) { return isAsciiAlnum(c) || c == '_'; }

// The offset of the first byte at or after `i` that is not a blank.
inline std::size_t passBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && isBlank(text[i])) {
    ++i;
  }
  return i;
}

// Moves `i` past the blanks from it and then past `word` when `word` stands
// there; false, with `i` after the blanks, when it does not.
bool blanksThen(std::string_view text, std::size_t& i, std::string_view word);

// Cuts the identifier that starts at `i` of `text`, after blanks, into
// `word` and moves `i` past it; false, with `word` empty, when none starts
// there.
bool identifierAt(std::string_view text, std::size_t& i, std::string_view& word);

// Removes every space and horizontal tab; no other character counts.
void stripBlanks(std::string& text);

// Turns every comma, parenthesis and semicolon outside double quotes into a
// caret. Every double quote flips the inside/outside state, whatever stands
// before it.
void markSeparators(std::string& text);

// Removes every space and every double quote; tabs stay.
void stripQuotes(std::string& text);

// Writes `text` with stripBlanks and then markSeparators applied, in one
// pass, to `out`, which must have room for text.size() bytes; gives the
// number of bytes written.
std::size_t copySeparated(std::string_view text, char* out);

// The copy of a line with copySeparated applied. A line of up to a piece's
// length is copied into the object itself, so the common case allocates
// nothing.
class SeparatedCopy {
 public:
  explicit SeparatedCopy(std::string_view line);
  SeparatedCopy(const SeparatedCopy&) = delete;
  SeparatedCopy& operator=(const SeparatedCopy&) = delete;

  std::string_view text() const { return text_; }

 private:
  char inline_[256];
  std::unique_ptr<char[]> heap_;
  std::string_view text_;
};
