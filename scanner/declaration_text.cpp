// Reading declarations over several lines, and the texts made of their
// arguments.
#include "scanner/declaration_text.h"

#include <algorithm>

#include "catalogue/ascii.h"

namespace {

constexpr std::string_view::size_type kNone = std::string_view::npos;

// The bytes the readers below act on; every other byte is passed over with
// one table look-up.
enum ByteClass : unsigned char { kPlain, kSpecial };

struct ByteClasses {
  unsigned char classes[256] = {};
  constexpr ByteClasses() {
    for (unsigned char c : std::string_view("\"'/\\()[]{}<>,\n\r\t ")) {
      classes[c] = kSpecial;
    }
  }
};
constexpr ByteClasses kByteClasses;

inline bool isPlain(char c) { return kByteClasses.classes[static_cast<unsigned char>(c)] == kPlain; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isIdentifierCharacter(char c) { return isAsciiAlnum(c) || c == '_'; }

bool isDigit(char c) { return isAsciiDigit(c); }

// The length of a backslash and the line end after it at `i` (2 for CR LF
// after it, 1 for LF), or 0 when no line end follows a backslash there.
std::size_t spliceLength(std::string_view text, std::size_t i) {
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

// The end of the literal whose quote is at `i`: just after its closing
// quote; for one left open, its line's line feed, or the text's end. Where
// its content ends (before the closing quote) goes to `contentEnd`.
std::size_t literalEnd(std::string_view text, std::size_t i, std::size_t* contentEnd = nullptr) {
  const char quote = text[i];
  std::size_t j = i + 1;
  std::size_t end = text.size();
  bool closed = false;
  while (j < text.size()) {
    char c = text[j];
    if (c == '\\') {
      std::size_t splice = spliceLength(text, j);
      j += splice != 0 ? splice : 2;
      continue;
    }
    if (c == quote) {
      end = j + 1;
      closed = true;
      break;
    }
    if (c == '\n') {
      end = j;
      break;
    }
    ++j;
  }
  end = std::min(end, text.size());
  if (contentEnd != nullptr) {
    *contentEnd = closed ? j : end;
  }
  return end;
}

// The end of the comment that starts at `i` (a line comment ends before its
// line feed), or `i` when none starts there.
inline std::size_t commentEnd(std::string_view text, std::size_t i) {
  if (text[i] != '/' || i + 1 >= text.size()) {
    return i;
  }
  if (text[i + 1] == '/') {
    std::size_t feed = text.find('\n', i + 2);
    return feed == kNone ? text.size() : feed;
  }
  if (text[i + 1] == '*') {
    std::size_t close = text.find("*/", i + 2);
    return close == kNone ? text.size() : close + 2;
  }
  return i;
}

// The end of the blanks, line ends, splices and comments from `i`.
inline std::size_t skipSpace(std::string_view text, std::size_t i) {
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

// `piece` without the blanks, line ends and comments around it.
std::string_view trimmedView(std::string_view piece) {
  std::size_t begin = skipSpace(piece, 0);
  std::size_t end = begin;
  std::size_t i = begin;
  while (i < piece.size()) {
    char c = piece[i];
    if (isPlain(c)) {
      end = ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      end = i = literalEnd(piece, i);
      continue;
    }
    std::size_t after = skipSpace(piece, i);
    if (after != i) {
      i = after;
      continue;
    }
    end = ++i;
  }
  return piece.substr(begin, end - begin);
}

// Appends the literal from `begin` to `end` as written, without the
// backslashes and line ends that join its lines (so that no text made of it
// holds a line end), and without its blanks unless `blanks` says to keep
// them.
void appendLiteral(std::string_view text, std::size_t begin, std::size_t end, bool blanks, std::string& out) {
  for (std::size_t i = begin; i < end;) {
    std::size_t splice = spliceLength(text, i);
    if (splice != 0) {
      i += splice;
      continue;
    }
    char c = text[i];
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
  const char opening = text[open];
  const char closing = opening == '{' ? '}' : ')';
  int depth = 0;
  std::size_t i = open;
  while (i < text.size()) {
    char c = text[i];
    if (isPlain(c)) {
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      i = literalEnd(text, i);
      continue;
    }
    std::size_t after = commentEnd(text, i);
    if (after != i) {
      i = after;
      continue;
    }
    if (c == opening) {
      ++depth;
    } else if (c == closing && --depth == 0) {
      return i;
    }
    ++i;
  }
  return kNone;
}

std::size_t closingParenthesis(std::string_view text, std::size_t open) { return closingBracket(text, open); }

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
    switch (escaped) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'a':
        out.push_back('\a');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'v':
        out.push_back('\v');
        break;
      case 'x': {
        unsigned value = 0;
        std::size_t digits = 0;
        for (; j < end && hexValue(text[j]) >= 0; ++j, ++digits) {
          value = (value * 16 + static_cast<unsigned>(hexValue(text[j]))) & 0xFF;
        }
        out.push_back(digits == 0 ? 'x' : static_cast<char>(value));
        break;
      }
      default:
        if (escaped >= '0' && escaped <= '7') {
          unsigned value = static_cast<unsigned>(escaped - '0');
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
  std::string_view window = text.substr(0, std::min(text.size(), kDeclarationByteLimit));
  std::size_t open = skipSpace(window, std::min(from, window.size()));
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
    return extent;
  }
  extent.outcome = DeclarationExtent::Closed;
  extent.inside = window.substr(open + 1, close - open - 1);
  extent.closeAt = close;
  return extent;
}

std::size_t findOutsideLiterals(std::string_view text, std::size_t from, std::string_view bytes) {
  std::size_t i = from;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"' || c == '\'') {
      i = literalEnd(text, i);
      continue;
    }
    std::size_t after = commentEnd(text, i);
    if (after != i) {
      i = after;
      continue;
    }
    if (bytes.find(c) != kNone) {
      return i;
    }
    ++i;
  }
  return kNone;
}

std::size_t closingBraceOf(std::string_view text, std::size_t open) { return closingBracket(text, open); }

std::size_t passBlanksAndComments(std::string_view text, std::size_t i) { return skipSpace(text, i); }

namespace {

std::vector<std::string_view> splitPieces(std::string_view inside, bool angles);

}  // namespace

std::vector<std::string_view> splitArguments(std::string_view inside) { return splitPieces(inside, true); }

std::vector<std::string_view> splitValueArguments(std::string_view inside) {
  return splitPieces(inside, false);
}

namespace {

std::vector<std::string_view> splitPieces(std::string_view inside, bool templates) {
  std::vector<std::string_view> pieces;
  // The "<" still open in each bracket open, the outermost first.
  std::vector<int> angles{0};
  bool significant = false;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < inside.size()) {
    char c = inside[i];
    if (isPlain(c)) {
      significant = true;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      significant = true;
      i = literalEnd(inside, i);
      continue;
    }
    std::size_t after = skipSpace(inside, i);
    if (after != i) {
      i = after;
      continue;
    }
    significant = true;
    switch (c) {
      case '(':
      case '[':
      case '{':
        angles.push_back(0);
        break;
      case ')':
      case ']':
      case '}':
        if (angles.size() > 1) {
          angles.pop_back();
        } else {
          angles.back() = 0;
        }
        break;
      case '<':
        angles.back() += templates ? 1 : 0;
        break;
      case '>':
        if (angles.back() > 0) {
          --angles.back();
        }
        break;
      case ',':
        if (angles.size() == 1 && angles.back() == 0) {
          pieces.push_back(inside.substr(start, i - start));
          start = i + 1;
        }
        break;
      default:
        break;
    }
    ++i;
  }
  if (significant) {
    pieces.push_back(inside.substr(start));
  }
  return pieces;
}

}  // namespace

std::string normalized(std::string_view piece) {
  std::string out;
  bool space = false;
  std::size_t i = 0;
  while (i < piece.size()) {
    std::size_t after = skipSpace(piece, i);
    if (after != i) {
      space = true;
      i = after;
      continue;
    }
    if (space && !out.empty()) {
      out.push_back(' ');
    }
    space = false;
    if (piece[i] == '"' || piece[i] == '\'') {
      std::size_t end = literalEnd(piece, i);
      appendLiteral(piece, i, end, true, out);
      i = end;
      continue;
    }
    std::size_t end = i + 1;
    while (end < piece.size() && isPlain(piece[end])) {
      ++end;
    }
    out.append(piece.substr(i, end - i));
    i = end;
  }
  return out;
}

std::string compacted(std::string_view piece) {
  std::string out;
  std::size_t i = 0;
  while (i < piece.size()) {
    char c = piece[i];
    if (isPlain(c)) {
      std::size_t end = i + 1;
      while (end < piece.size() && isPlain(piece[end])) {
        ++end;
      }
      out.append(piece.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::size_t end = literalEnd(piece, i);
      appendLiteral(piece, i, end, false, out);
      i = end;
      continue;
    }
    std::size_t after = skipSpace(piece, i);
    if (after != i) {
      i = after;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

bool startsWithStringLiteral(std::string_view piece) {
  std::size_t i = skipSpace(piece, 0);
  return i < piece.size() && piece[i] == '"';
}

bool isIntegerLiteral(std::string_view piece) {
  std::string_view text = trimmedView(piece);
  if (text.empty() || !isDigit(text[0])) {
    return false;
  }
  return std::all_of(text.begin(), text.end(), [](char c) { return isIdentifierCharacter(c) || c == '\''; });
}

std::string decodedLiterals(std::string_view piece) {
  std::string out;
  std::size_t i = 0;
  while (i < piece.size()) {
    char c = piece[i];
    if (c == '"' || c == '\'') {
      std::size_t contentEnd = 0;
      std::size_t end = literalEnd(piece, i, &contentEnd);
      if (c == '"') {
        decodeInto(piece, i + 1, contentEnd, out);
      }
      i = end;
      continue;
    }
    std::size_t after = commentEnd(piece, i);
    i = after != i ? after : i + 1;
  }
  return out;
}

std::string_view groupInside(std::string_view piece) {
  std::string_view text = trimmedView(piece);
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
    while (begin > 0 && isIdentifierCharacter(text[begin - 1])) {
      --begin;
    }
    std::string_view word = std::string_view(text).substr(begin);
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
  while (end < text.size() && isIdentifierCharacter(text[end])) {
    ++end;
  }
  if (end == 0 || isDigit(text[0])) {
    return false;
  }
  std::size_t open = skipSpace(text, end);
  if (open >= text.size() || text[open] != '(' || closingParenthesis(text, open) != text.size() - 1) {
    return false;
  }
  name = std::string(text.substr(0, end));
  arguments = splitArguments(text.substr(open + 1, text.size() - open - 2));
  return true;
}
