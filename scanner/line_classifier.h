// Line classification: which declaration, if any, a source line holds,
// judged by its first character and its first token.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

class Catalogue;

// 0: no declaration; 1 to 11: the keywords, in the order of the keyword table.
enum DeclarationKind : int {
  kNoDeclaration = 0,
  kConsoleFunction = 1,
  kImplementConObject = 2,
  kImplementNetObject = 3,
  kImplementDatablock = 4,
  kImplementClientEvent = 5,
  kImplementNetEvent = 6,
  kImplementServerEvent = 7,
  kAddCommand = 8,
  kAddField = 9,
  kConsoleMethod = 10,
  kAddVariable = 11,
};

// Gives the kind of a first token: the token with its spaces and tabs
// removed must equal a keyword exactly.
DeclarationKind classifyDeclaration(std::string_view token);

// Only spaces and horizontal tabs are blanks.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The delimiters strtok is given for a line's first token: "(),;\n".
inline bool isFirstTokenDelimiter(char c) { return c == '(' || c == ')' || c == ',' || c == ';' || c == '\n'; }

// Every keyword begins with 'C', 'I' or 'a'.
inline bool isKeywordInitial(char c) { return c == 'C' || c == 'I' || c == 'a'; }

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

// The first eight characters every keyword begins with (of its blanks-free
// text); "Con::add" begins two keywords, "IMPLEMEN" six.
constexpr std::string_view kKeywordHeads[] = {"ConsoleF", "IMPLEMEN", "Con::add", "addField", "ConsoleM"};

inline bool isKeywordHead(const char* eight) {
  for (std::string_view head : kKeywordHeads) {
    if (std::memcmp(eight, head.data(), 8) == 0) {
      return true;
    }
  }
  return false;
}

// A quick test that most lines fail: a declaration's first token begins,
// once its blanks are left out, with the first eight characters of a
// keyword. A line that fails it declares nothing, and scanLine would do
// nothing with it.
inline bool mayHoldDeclaration(std::string_view line) {
  char head[8];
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
  return count == sizeof head && isKeywordHead(head);
}

// Gives the kind of a whole line: the first token is cut as strtok would
// with "(),;\n"; a line of delimiters only is kNoDeclaration.
DeclarationKind classifyLine(std::string_view line);

// Examines one line (at most 255 characters, no line feed) and hands a
// declaration to its parser. Returns false for a line the first-character
// test ignores (empty, "}", "{", "//", "/*", "*", "#"), true otherwise.
bool scanLine(Catalogue& catalogue, std::string_view line);
