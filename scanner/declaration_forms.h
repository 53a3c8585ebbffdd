// The declaration forms the scanner recognises, one row each, and the quick
// tests derived from their keywords. A new form is one new row.
#pragma once

#include <cstddef>
#include <string_view>

#include "catalogue/entries.h"
#include "scanner/declaration_parser.h"

// What a form's parser is given of its line.
enum class FormText {
  AsRead,         // the line as read, blanks kept
  WithoutBlanks,  // every space and tab removed
  Separated,      // blanks removed, then separators outside quotes made carets
};

// One declaration form: the keyword its line's first token must equal (once
// the token's blanks are left out), what its parser is given, the parser,
// which appends at most one record and gives its name (nullptr when it
// appended none), and what the record it makes is, where its parser makes
// more than one kind of record.
struct DeclarationForm {
  std::string_view keyword;
  FormText text;
  const std::string* (*parse)(Catalogue& catalogue, std::string_view text, const DeclarationForm& form,
                              SourceLocation where);
  ObjectKind objectKind = ObjectKind::CONOBJECT;  // of the object forms' records
  EventKind eventKind = EventKind::ClientEvent;   // of the event forms' records
};

inline constexpr DeclarationForm kDeclarationForms[] = {
    {"ConsoleFunction", FormText::Separated, parseFunction},
    {"IMPLEMENT_CONOBJECT", FormText::WithoutBlanks, parseObject, ObjectKind::CONOBJECT},
    {"IMPLEMENT_CO_NETOBJECT_V1", FormText::WithoutBlanks, parseObject, ObjectKind::NETOBJECT},
    {"IMPLEMENT_CO_DATABLOCK_V1", FormText::AsRead, parseDatablock},
    {"IMPLEMENT_CO_CLIENTEVENT_V1", FormText::AsRead, parseEvent, {}, EventKind::ClientEvent},
    {"IMPLEMENT_CO_NETEVENT_V1", FormText::AsRead, parseEvent, {}, EventKind::NetEvent},
    {"IMPLEMENT_CO_SERVEREVENT_V1", FormText::AsRead, parseEvent, {}, EventKind::ServerEvent},
    {"Con::addCommand", FormText::Separated, parseCommand},
    {"addField", FormText::Separated, parseField},
    {"ConsoleMethod", FormText::Separated, parseMethod},
    {"Con::addVariable", FormText::Separated, parseVariable},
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
