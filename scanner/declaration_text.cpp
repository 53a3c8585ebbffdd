// Reading declarations over several lines, and the texts made of their
// arguments.
#include "scanner/declaration_text.h"

#include <algorithm>
#include <cstring>

#include "catalogue/ascii.h"
#include "scanner/declaration_tokens.h"
#include "scanner/text_cleanup.h"

namespace {

constexpr std::string_view::size_type kNone = std::string_view::npos;

using Token = DeclarationTokens::Token;

bool isDigit(char c) { return isAsciiDigit(c); }

std::size_t spliceLength(std::string_view text, std::size_t i) {
  return DeclarationTokens::spliceLength(text, i);
}

// `piece` without the gaps around it.
std::string_view trimmedView(std::string_view piece) {
  // Gaps are found by reading tokens rather than by looking for blanks, so comments around the
  // piece go as well, while a comment mark inside a literal stays part of the text.
  DeclarationTokens tokens(piece);
  Token token;
  std::size_t begin = kNone;
  std::size_t end = 0;
  while (tokens.next(token)) {
    if (token.kind != DeclarationTokens::Gap) {
      // The first token that is no gap fixes the start, and each later one moves the end, so gaps
      // between tokens stay in the result.
      begin = begin == kNone ? token.begin : begin;
      end = token.end;
    }
  }
  // A piece made of gaps alone gives an empty view at its own end, which still points into the
  // caller's text.
  return begin == kNone ? piece.substr(piece.size()) : piece.substr(begin, end - begin);
}

// Appends the literal from `begin` to `end` as written, without the
// backslashes and line ends that join its lines (so that no text made of it
// holds a line end), and without its blanks unless `blanks` says to keep
// them.
void appendLiteral(std::string_view text, std::size_t begin, std::size_t end, bool blanks, std::string& out) {
  for (std::size_t i = begin; i < end;) {
    // This test must come before the one for escapes, which would otherwise copy the backslash and
    // the line end as a pair.
    std::size_t splice = spliceLength(text, i);
    if (splice != 0) {
      i += splice;
      continue;
    }
    char c = text[i];
    // An escape goes out as a whole pair, so its second byte is never read as the start of another
    // escape: `\\n` is an escaped backslash and then an n.
    if (c == '\\' && i + 1 < end) {
      out.push_back(c);
      out.push_back(text[i + 1]);
      i += 2;
      continue;
    }
    if (blanks || (c != ' ' && c != '\t')) {
      out.push_back(c);
    }
    ++i;
  }
}

// Where the bracket opened at `open` (a "(" or a "{") closes, or kNone.
std::size_t closingBracket(std::string_view text, std::size_t open) {
  // `open` must be the offset of the bracket itself, since that byte chooses the kind to count.
  // Brackets of other kinds are ignored, so a "{" within parentheses does not change the depth.
  const char opening = text[open];
  const char closing = opening == '{' ? '}' : ')';
  int depth = 0;
  DeclarationTokens tokens(text, open);
  Token token;
  while (tokens.next(token)) {
    if (token.kind != DeclarationTokens::Mark) {
      continue;
    }
    char c = text[token.begin];
    if (c == opening) {
      ++depth;
    } else if (c == closing && --depth == 0) {
      // The offset counts from the start of `text`, not from `open`. In `(a, (b), ")")` the depth
      // goes 1, 2, 1, the quoted parenthesis is part of a literal and is passed over, and the last
      // byte brings the depth to 0.
      return token.begin;
    }
  }
  return kNone;
}

std::size_t closingParenthesis(std::string_view text, std::size_t open) { return closingBracket(text, open); }

// The escapes that stand for one control character each, and those
// characters.
constexpr std::string_view kSimpleEscapes = "ntrabfv";
// Matched by position with kSimpleEscapes, so a new escape needs its letter and its character at
// the same index in both.
constexpr std::string_view kSimpleEscaped = "\n\t\r\a\b\f\v";

// Appends the decoded content of the literal from `begin` to `end` (its
// quotes left out) to `out`.
void decodeInto(std::string_view text, std::size_t begin, std::size_t end, std::string& out) {
  auto hexValue = [](char c) {
    return isDigit(c)             ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  std::size_t j = begin;
  while (j < end) {
    char c = text[j];
    // A backslash that is the last byte of the content has nothing to escape and is kept as
    // itself.
    if (c != '\\' || j + 1 >= end) {
      out.push_back(c);
      ++j;
      continue;
    }
    std::size_t splice = spliceLength(text, j);
    if (splice != 0) {
      j += splice;
      continue;
    }
    char escaped = text[j + 1];
    j += 2;
    const std::size_t simple = kSimpleEscapes.find(escaped);
    if (simple != kNone) {
      out.push_back(kSimpleEscaped[simple]);
      continue;
    }
    if (escaped == 'x') {
      unsigned value = 0;
      std::size_t digits = 0;
      for (; j < end && hexValue(text[j]) >= 0; ++j, ++digits) {
        // Masking at every step keeps the value from overflowing however many digits follow:
        // `\x1234` goes 0x1, 0x12, 0x23, 0x34.
        value = (value * 16 + static_cast<unsigned>(hexValue(text[j]))) & 0xFF;
      }
      // Without a hex digit after it, `\x` is treated like an unknown escape and gives the letter
      // x.
      out.push_back(digits == 0 ? 'x' : static_cast<char>(value));
    } else if (escaped >= '0' && escaped <= '7') {
      unsigned value = static_cast<unsigned>(escaped - '0');
      // At most two more digits are taken, so `\1234` gives the character of octal 123 followed by
      // a plain 4. Three digits can reach 511, hence the mask when the value is stored.
      for (int more = 0; more < 2 && j < end && text[j] >= '0' && text[j] <= '7'; ++more, ++j) {
        value = value * 8 + static_cast<unsigned>(text[j] - '0');
      }
      out.push_back(static_cast<char>(value & 0xFF));
    } else {
      // \\, \", \' and every unknown escape stand for the character.
      out.push_back(escaped);
    }
  }
}

// The words of built-in types and qualifiers, which never name a parameter.
bool isTypeWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {"char", "int",  "short",  "long",     "float", "double",
                                                "bool", "void", "signed", "unsigned", "const", "volatile"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

}  // namespace

DeclarationExtent findDeclaration(std::string_view text, std::size_t from) {
  DeclarationExtent extent;
  // The window starts where `text` does, so offsets found in it hold for `text` too. A parenthesis
  // that closes beyond the byte limit is not seen, and the outcome is Cut.
  std::string_view window = text.substr(0, std::min(text.size(), kDeclarationByteLimit));
  std::size_t open = DeclarationTokens::gapEnd(window, std::min(from, window.size()));
  // Only gaps follow the keyword within the window, so the default outcome, Cut, is returned
  // rather than NoParenthesis.
  if (open >= window.size()) {
    return extent;
  }
  if (window[open] != '(') {
    extent.outcome = DeclarationExtent::NoParenthesis;
    return extent;
  }
  std::size_t close = closingParenthesis(window, open);
  // Fewer bytes than the line limit hold fewer line feeds too.
  if (close == kNone || (close >= kDeclarationLineLimit &&
                         static_cast<std::size_t>(std::count(
                             window.begin(), window.begin() + static_cast<std::ptrdiff_t>(close), '\n')) >=
                             kDeclarationLineLimit)) {
    // The count is of line feeds before the closing parenthesis: with 399 it stands on the 400th
    // line and is accepted, with 400 the declaration is Cut.
    return extent;
  }
  extent.outcome = DeclarationExtent::Closed;
  // A view into the caller's text, not a copy, so that text must outlive the extent.
  extent.inside = window.substr(open + 1, close - open - 1);
  extent.closeAt = close;
  return extent;
}

std::size_t findOutsideLiterals(std::string_view text, std::size_t from, std::string_view bytes) {
  DeclarationTokens tokens(text, from);
  Token token;
  while (tokens.next(token)) {
    if (token.kind == DeclarationTokens::Mark || token.kind == DeclarationTokens::Word) {
      // A word can be several bytes long, so the search goes through the whole token and the
      // offset within it is added to the token's start.
      std::size_t found = text.substr(token.begin, token.end - token.begin).find_first_of(bytes);
      if (found != kNone) {
        return token.begin + found;
      }
    }
  }
  return kNone;
}

std::size_t closingBraceOf(std::string_view text, std::size_t open) { return closingBracket(text, open); }

std::size_t passBlanksAndComments(std::string_view text, std::size_t i) {
  return DeclarationTokens::gapEnd(text, i);
}

namespace {

// The top-level pieces of `inside`, "<" and ">" read as template brackets
// when `templates` says so.
std::vector<std::string_view> splitPieces(std::string_view inside, bool templates) {
  std::vector<std::string_view> pieces;
  // The "<" still open in each bracket open, the outermost first.
  std::vector<int> angles{0};
  // Set by the first token that is no gap. It tells a text of blanks and comments, which has no
  // pieces, from one such as `,`, which has two empty ones.
  bool significant = false;
  std::size_t start = 0;
  DeclarationTokens tokens(inside);
  Token token;
  while (tokens.next(token)) {
    if (token.kind == DeclarationTokens::Gap) {
      continue;
    }
    significant = true;
    if (token.kind != DeclarationTokens::Mark) {
      continue;
    }
    switch (inside[token.begin]) {
      case '(':
      case '[':
      case '{':
        angles.push_back(0);
        break;
      case ')':
      case ']':
      case '}':
        // The outermost entry is never popped, so angles.back() stays valid when a closing bracket
        // has no partner. Popping an inner entry also forgets each "<" left open inside that
        // bracket.
        if (angles.size() > 1) {
          angles.pop_back();
        } else {
          angles.back() = 0;
        }
        break;
      case '<':
        // With `templates` off the counts stay at 0, so "<" and ">" have no effect on the commas.
        angles.back() += templates ? 1 : 0;
        break;
      case '>':
        if (angles.back() > 0) {
          --angles.back();
        }
        break;
      case ',':
        // In `Map<int, Foo> m, f(a, b)` the first comma finds one "<" open and the last finds two
        // entries in `angles`, so only the middle one separates.
        if (angles.size() == 1 && angles.back() == 0) {
          pieces.push_back(inside.substr(start, token.begin - start));
          start = token.end;
        }
        break;
      default:
        break;
    }
  }
  if (significant) {
    // The last piece has no comma after it and is added here; after a trailing comma it is empty.
    pieces.push_back(inside.substr(start));
  }
  return pieces;
}

// Appends the tokens of `piece` as normalized and compacted write them:
// each gap as one space between other tokens when `spaces` says so (else
// nothing), each literal as appendLiteral writes it, the rest as written.
void appendTokens(std::string_view piece, bool spaces, std::string& out) {
  // A gap is only remembered here and written once another token follows, so a gap at the end
  // leaves no space. The check for an empty `out` does the same for a gap at the start.
  bool space = false;
  DeclarationTokens tokens(piece);
  Token token;
  while (tokens.next(token)) {
    if (token.kind == DeclarationTokens::Gap) {
      space = spaces;
      continue;
    }
    if (space && !out.empty()) {
      out.push_back(' ');
    }
    space = false;
    if (token.kind == DeclarationTokens::Literal) {
      // The same flag decides about blanks inside the literal: normalized keeps `"spin(count,
      // speed)"` as it is, while compacted makes it `"spin(count,speed)"`.
      appendLiteral(piece, token.begin, token.end, spaces, out);
    } else {
      out.append(piece.substr(token.begin, token.end - token.begin));
    }
  }
}

}  // namespace

std::vector<std::string_view> splitArguments(std::string_view inside) { return splitPieces(inside, true); }

// With splitArguments, `1 << 2, "Two"` would stay one piece, because the open "<" hides the comma;
// here it gives two.
std::vector<std::string_view> splitValueArguments(std::string_view inside) {
  return splitPieces(inside, false);
}

std::string normalized(std::string_view piece) {
  std::string out;
  appendTokens(piece, true, out);
  return out;
}

std::string compacted(std::string_view piece) {
  std::string out;
  appendTokens(piece, false, out);
  return out;
}

bool startsWithStringLiteral(std::string_view piece) {
  std::size_t i = DeclarationTokens::gapEnd(piece, 0);
  return i < piece.size() && piece[i] == '"';
}

bool isIntegerLiteral(std::string_view piece) {
  std::string_view text = trimmedView(piece);
  // A sign is not part of the literal, so `-1` is refused here.
  if (text.empty() || !isDigit(text[0])) {
    return false;
  }
  // The quote mark is let through as a digit separator, as in `1'000`.
  return std::all_of(text.begin(), text.end(), [](char c) { return isIdentifierByte(c) || c == '\''; });
}

std::string decodedLiterals(std::string_view piece) {
  std::string out;
  DeclarationTokens tokens(piece);
  Token token;
  while (tokens.next(token)) {
    if (token.kind == DeclarationTokens::Literal && piece[token.begin] == '"') {
      // The opening quote is always left out, the closing one only if the literal has one;
      // otherwise its last byte of content would be lost.
      decodeInto(piece, token.begin + 1, token.closed ? token.end - 1 : token.end, out);
    }
  }
  return out;
}

std::string_view groupInside(std::string_view piece) {
  std::string_view text = trimmedView(piece);
  // The first parenthesis must close at the very last byte. `(a) + (b)` starts and ends with
  // parentheses but closes early, so it is returned whole, only trimmed.
  if (!text.empty() && text[0] == '(' && closingParenthesis(text, 0) == text.size() - 1) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::vector<Parameter> parametersOf(std::string_view group, std::string_view defaults) {
  std::vector<Parameter> parameters;
  std::vector<std::string_view> pieces = splitArguments(groupInside(group));
  if (pieces.size() == 1 && normalized(pieces[0]) == "void") {
    pieces.clear();
  }
  for (std::string_view piece : pieces) {
    Parameter parameter;
    std::string text = normalized(piece);
    std::size_t begin = text.size();
    while (begin > 0 && isIdentifierByte(text[begin - 1])) {
      --begin;
    }
    std::string_view word = std::string_view(text).substr(begin);
    // A name needs something before it and must be neither a number nor a type word. `const char*
    // name` splits into `const char*` and `name`, while `Widget`, `char*` and `unsigned int` are
    // types alone.
    if (begin > 0 && begin < text.size() && !isDigit(text[begin]) && !isTypeWord(word)) {
      parameter.name = std::string(word);
      std::size_t typeEnd = begin;
      while (typeEnd > 0 && text[typeEnd - 1] == ' ') {
        --typeEnd;
      }
      parameter.type = text.substr(0, typeEnd);
    } else {
      parameter.type = std::move(text);
    }
    parameters.push_back(std::move(parameter));
  }
  std::vector<std::string_view> given = splitArguments(groupInside(defaults));
  // Both lists are lined up at their ends: for `(S32 a, S32 b, S32 c)` and `(1, 2)` the count is
  // 2, so b gets 1 and c gets 2. With more defaults than parameters, the first surplus ones are
  // dropped.
  std::size_t count = std::min(given.size(), parameters.size());
  for (std::size_t i = 0; i < count; ++i) {
    Parameter& parameter = parameters[parameters.size() - count + i];
    parameter.defaultValue = normalized(given[given.size() - count + i]);
    parameter.hasDefault = true;
  }
  return parameters;
}

bool callOf(std::string_view piece, std::string& name, std::vector<std::string_view>& arguments) {
  std::string_view text = trimmedView(piece);
  std::size_t end = 0;
  while (end < text.size() && isIdentifierByte(text[end])) {
    ++end;
  }
  if (end == 0 || isDigit(text[0])) {
    return false;
  }
  std::size_t open = DeclarationTokens::gapEnd(text, end);
  // The call must fill the piece, so `f(a) + g(b)` is refused. `name` and `arguments` are written
  // only after this test, and keep their old values when the result is false.
  if (open >= text.size() || text[open] != '(' || closingParenthesis(text, open) != text.size() - 1) {
    return false;
  }
  name = std::string(text.substr(0, end));
  arguments = splitArguments(text.substr(open + 1, text.size() - open - 2));
  return true;
}

std::string_view withoutNulBytes(std::string_view text, std::size_t upTo, std::string& scratch) {
  upTo = std::min(upTo, text.size());
  if (std::memchr(text.data(), '\0', upTo) == nullptr) {
    // Without a NUL the whole text comes back, even beyond `upTo`, and `scratch` is left alone.
    // The copy below holds only the first `upTo` bytes and is valid as long as `scratch` is
    // unchanged.
    return text;
  }
  scratch.assign(text.substr(0, upTo));
  bool afterNul = false;
  for (char& c : scratch) {
    // A line feed ends the blanking and is itself kept, as is a carriage return, so line ends
    // survive: a line of ab, NUL, cd and CR LF becomes ab, three blanks and CR LF.
    afterNul = c != '\n' && (afterNul || c == '\0');
    if (afterNul && c != '\r') {
      c = ' ';
    }
  }
  return scratch;
}
