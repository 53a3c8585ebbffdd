// The tokens of declaration text, as every reader of a declaration's text
// sees them: string and character literals, the two kinds of comment,
// backslash-newline, brackets and commas. One tokenizer, so that a literal
// or a comment is passed over the same way wherever it stands.
#pragma once

#include <cstddef>
#include <string_view>

// What a byte may begin: a word (any byte not named here), a mark that is
// nothing else, a gap of blanks and line ends, or something else to be told
// by the bytes after it (a literal, a comment, a backslash-newline, or a
// "/" or "\" that is a mark).
struct DeclarationByteClasses {
  enum Role : unsigned char { kWord, kMark, kSpace, kOther };
  unsigned char role[256] = {};
  constexpr DeclarationByteClasses() {
    for (unsigned char c : std::string_view("()[]{}<>,")) {
      role[c] = kMark;
    }
    for (unsigned char c : std::string_view("\n\r\t ")) {
      role[c] = kSpace;
    }
    for (unsigned char c : std::string_view("\"'/\\")) {
      role[c] = kOther;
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
  static std::size_t gapEnd(std::string_view text, std::size_t i);

 private:
  static unsigned char roleOf(char c) { return kDeclarationByteClasses.role[static_cast<unsigned char>(c)]; }
  // The end and kind of the literal or gap at `i` of `text`, or of a "/"
  // or "\" that starts neither; for a literal, whether it is closed.
  struct Cut {
    std::size_t end;
    Kind kind;
    bool closed;
  };
  static Cut cutOther(std::string_view text, std::size_t i);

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

bool DeclarationTokens::next(Token& token) {
  const std::size_t size = text_.size();
  std::size_t i = at_;
  if (i >= size) {
    return false;
  }
  token.begin = i;
  switch (roleOf(text_[i])) {
    case DeclarationByteClasses::kWord:
      do {
        ++i;
      } while (i < size && roleOf(text_[i]) == DeclarationByteClasses::kWord);
      token.kind = Word;
      break;
    case DeclarationByteClasses::kMark:
      ++i;
      token.kind = Mark;
      break;
    case DeclarationByteClasses::kSpace:
      do {
        ++i;
      } while (i < size && roleOf(text_[i]) == DeclarationByteClasses::kSpace);
      // A comment or a backslash-newline after the blanks goes on the gap.
      if (i < size && roleOf(text_[i]) == DeclarationByteClasses::kOther && text_[i] != '"' &&
          text_[i] != '\'') {
        i = gapEnd(text_, i);
      }
      token.kind = Gap;
      break;
    default: {
      const Cut cut = cutOther(text_, i);
      i = cut.end;
      token.kind = cut.kind;
      token.closed = cut.closed;
      break;
    }
  }
  token.end = i;
  at_ = i;
  return true;
}
