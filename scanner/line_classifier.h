// Line classification: which declaration, if any, a source line holds,
// judged by its first character and its first token.
#pragma once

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

// Gives the kind of a whole line: the first token is cut as strtok would
// with "(),;\n"; a line of delimiters only is kNoDeclaration.
DeclarationKind classifyLine(std::string_view line);

// Examines one line (at most 255 characters, no line feed) and hands a
// declaration to its parser. Returns false for a line the first-character
// test ignores (empty, "}", "{", "//", "/*", "*", "#"), true otherwise.
bool scanLine(Catalogue& catalogue, std::string_view line);
