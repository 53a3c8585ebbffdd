// The tokens of declaration text, as every reader of a declaration's text
// sees them: string and character literals, the two kinds of comment,
// backslash-newline, brackets and commas. One tokenizer, so that a literal
// or a comment is passed over the same way wherever it stands.
#pragma once

#include <cstddef>
#include <string_view>

// The bytes that may begin a token other than a word, and so end a word.
struct DeclarationByteClasses {
  bool special[256] = {};
  constexpr DeclarationByteClasses() {
    for (unsigned char c : std::string_view("\"'/\\()[]{}<>,\n\r\t ")) {
      special[c] = true;
    }
  }
};
inline constexpr DeclarationByteClasses kDeclarationByteClasses{};

// Cuts a text into tokens, from an offset on:
// - a gap: a run of blanks, line ends, backslash-newlines ("\" then LF or
//   CR LF) and comments ("//" up to, not including, its line feed; "/*" to
//   its "*/" or the text's end);
// - a literal: a string or character literal, quotes included, in which a
//   backslash escapes the byte after it and a backslash-newline joins the
//   lines; one left open ends before its line's feed, or at the text's end;
// - a mark: one of ( ) [ ] { } < > , or a "/" or "\" that starts no comment
//   and no backslash-newline;
// - a word: a run of any other bytes (letters, digits, operators, ";").
// The tokens cover the text without gaps or overlaps.
class DeclarationTokens {
 public:
  enum Kind : unsigned char { Gap, Literal, Mark, Word };

  struct Token {
    Kind kind = Gap;
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the token's last byte
    // For a literal: whether its closing quote stands in the text, so that
    // its content ends before end - 1 (else at end).
    bool closed = false;
  };

  explicit DeclarationTokens(std::string_view text, std::size_t from = 0) : text_(text), at_(from) {}

  // Cuts the next token into `token`; false at the text's end.
  inline bool next(Token& token);

  // The offset the next token starts at.
  std::size_t position() const { return at_; }

  // The length of a backslash-newline at `i` ("\" then LF: 2, then CR LF:
  // 3), or 0 when none starts there.
  static inline std::size_t spliceLength(std::string_view text, std::size_t i);

  // The end of the gap that starts at `i`, or `i` when none starts there.
  static inline std::size_t gapEnd(std::string_view text, std::size_t i);

 private:
  static bool isSpecial(char c) { return kDeclarationByteClasses.special[static_cast<unsigned char>(c)]; }
  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static inline std::size_t commentEnd(std::string_view text, std::size_t i);
  inline std::size_t literalEnd(std::size_t i, bool& closed) const;

  std::string_view text_;
  std::size_t at_;
};

std::size_t DeclarationTokens::spliceLength(std::string_view text, std::size_t i) {
  if (text[i] != '\\' || i + 1 >= text.size()) {
    return 0;
  }
  if (text[i + 1] == '\n') {
    return 2;
  }
  if (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n') {
    return 3;
  }
  return 0;
}

std::size_t DeclarationTokens::commentEnd(std::string_view text, std::size_t i) {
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

std::size_t DeclarationTokens::literalEnd(std::size_t i, bool& closed) const {
  const char quote = text_[i];
  std::size_t j = i + 1;
  closed = false;
  while (j < text_.size()) {
    char c = text_[j];
    if (c == '\\') {
      std::size_t splice = spliceLength(text_, j);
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
  return text_.size();
}

bool DeclarationTokens::next(Token& token) {
  const std::size_t size = text_.size();
  std::size_t i = at_;
  if (i >= size) {
    return false;
  }
  token.begin = i;
  char c = text_[i];
  if (!isSpecial(c)) {
    do {
      ++i;
    } while (i < size && !isSpecial(text_[i]));
    token.kind = Word;
  } else if (c == '"' || c == '\'') {
    i = literalEnd(i, token.closed);
    token.kind = Literal;
  } else {
    std::size_t after = gapEnd(text_, i);
    if (after != i) {
      i = after;
      token.kind = Gap;
    } else {
      ++i;
      token.kind = Mark;
    }
  }
  token.end = i;
  at_ = i;
  return true;
}
