// The declaration forms the scanner recognises, one row each, and the quick
// tests derived from their keywords. A new form is one new row.
#pragma once

#include <cstddef>
#include <string_view>

#include "scanner/declaration_parser.h"

// 0: no declaration; 1 and up: the kind of the form of that number.
using DeclarationKind = int;
constexpr DeclarationKind kNoDeclaration = 0;

// What a form's parser is given of its line.
enum class FormText {
  AsRead,         // the line as read, blanks kept
  WithoutBlanks,  // every space and tab removed
  Separated,      // blanks removed, then separators outside quotes made carets
};

// One declaration form: the keyword its line's first token must equal (once
// the token's blanks are left out), its kind number, what its parser is
// given, and the parser, which appends at most one record and gives its name
// (nullptr when it appended none).
struct DeclarationForm {
  std::string_view keyword;
  DeclarationKind kind;
  FormText text;
  const std::string* (*parse)(Catalogue& catalogue, std::string_view text, SourceLocation where);
};

// In the order of their kind numbers.
inline constexpr DeclarationForm kDeclarationForms[] = {
    {"ConsoleFunction", 1, FormText::Separated, parseFunction},
    {"IMPLEMENT_CONOBJECT", 2, FormText::WithoutBlanks, parseConObject},
    {"IMPLEMENT_CO_NETOBJECT_V1", 3, FormText::WithoutBlanks, parseNetObject},
    {"IMPLEMENT_CO_DATABLOCK_V1", 4, FormText::AsRead, parseDatablock},
    {"IMPLEMENT_CO_CLIENTEVENT_V1", 5, FormText::AsRead, parseClientEvent},
    {"IMPLEMENT_CO_NETEVENT_V1", 6, FormText::AsRead, parseNetEvent},
    {"IMPLEMENT_CO_SERVEREVENT_V1", 7, FormText::AsRead, parseServerEvent},
    {"Con::addCommand", 8, FormText::Separated, parseCommand},
    {"addField", 9, FormText::Separated, parseField},
    {"ConsoleMethod", 10, FormText::Separated, parseMethod},
    {"Con::addVariable", 11, FormText::Separated, parseVariable},
};

constexpr std::size_t kFormCount = sizeof kDeclarationForms / sizeof kDeclarationForms[0];

// The quick tests look at a keyword's first eight characters.
constexpr std::size_t kKeywordHeadLength = 8;

// The distinct first characters of the keywords, and the distinct first
// kKeywordHeadLength characters ("heads") of the keywords.
struct KeywordPrefixes {
  char initials[kFormCount] = {};
  std::size_t initialCount = 0;
  std::string_view heads[kFormCount] = {};
  std::size_t headCount = 0;
};

constexpr KeywordPrefixes keywordPrefixesOf(const DeclarationForm (&forms)[kFormCount]) {
  KeywordPrefixes prefixes;
  for (const DeclarationForm& form : forms) {
    bool seen = false;
    for (std::size_t i = 0; i < prefixes.initialCount; ++i) {
      seen = seen || prefixes.initials[i] == form.keyword[0];
    }
    if (!seen) {
      prefixes.initials[prefixes.initialCount++] = form.keyword[0];
    }
    std::string_view head = form.keyword.substr(0, kKeywordHeadLength);
    seen = false;
    for (std::size_t i = 0; i < prefixes.headCount; ++i) {
      seen = seen || prefixes.heads[i] == head;
    }
    if (!seen) {
      prefixes.heads[prefixes.headCount++] = head;
    }
  }
  return prefixes;
}

inline constexpr KeywordPrefixes kKeywordPrefixes = keywordPrefixesOf(kDeclarationForms);
