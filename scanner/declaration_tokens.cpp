// The tokens of declaration text: the cuts that are not a word's or a
// mark's.
#include "scanner/declaration_tokens.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the comment that starts at `i` (a line comment ends before its
// line feed), or `i` when none starts there.
std::size_t commentEnd(std::string_view text, std::size_t i) {
  if (text[i] != '/' || i + 1 >= text.size()) {
    return i;
  }
  if (text[i + 1] == '/') {
    std::size_t feed = text.find('\n', i + 2);
    return feed == std::string_view::npos ? text.size() : feed;
  }
  if (text[i + 1] == '*') {
    std::size_t close = text.find("*/", i + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
  }
  return i;
}

// The end of the literal whose quote is at `i`: just after its closing
// quote; for one left open, its line's line feed, or the text's end.
// Whether it is closed goes to `closed`.
std::size_t literalEnd(std::string_view text, std::size_t i, bool& closed) {
  const char quote = text[i];
  std::size_t j = i + 1;
  closed = false;
  while (j < text.size()) {
    char c = text[j];
    if (c == '\\') {
      std::size_t splice = DeclarationTokens::spliceLength(text, j);
      j += splice != 0 ? splice : 2;
      continue;
    }
    if (c == quote) {
      closed = true;
      return j + 1;
    }
    if (c == '\n') {
      return j;
    }
    ++j;
  }
  return text.size();
}

}  // namespace

std::size_t DeclarationTokens::gapEnd(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    char c = text[i];
    if (isSpace(c)) {
      ++i;
      continue;
    }
    if (c != '\\' && c != '/') {
      break;
    }
    std::size_t splice = spliceLength(text, i);
    if (splice != 0) {
      i += splice;
      continue;
    }
    std::size_t after = commentEnd(text, i);
    if (after == i) {
      break;
    }
    i = after;
  }
  return i;
}

DeclarationTokens::Cut DeclarationTokens::cutOther(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (c == '"' || c == '\'') {
    bool closed = false;
    const std::size_t end = literalEnd(text, i, closed);
    return {end, Literal, closed};
  }
  const std::size_t end = gapEnd(text, i);
  if (end != i) {
    return {end, Gap, false};
  }
  return {i + 1, Mark, false};
}
