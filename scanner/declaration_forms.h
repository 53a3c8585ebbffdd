// The declaration forms the scanner recognises, one row each, and the quick
// tests derived from their keywords. A new form is one new row and, at
// most, its parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/entries.h"
#include "scanner/declaration_parser.h"
#include "scanner/line_readers.h"
#include "scanner/newer_forms.h"

// What a form's line parser is given of its line.
enum class FormText {
  AsRead,         // the line as read, blanks kept
  WithoutBlanks,  // every space and tab removed
  Separated,      // blanks removed, then separators outside quotes made carets
  Whole,          // nothing: the form is read as a whole declaration only
};

// Which forms a run reads.
enum class FormSet {
  Classic,   // always: the forms read from one line
  Newer,     // with the newer forms on; with them off, their lines are counted
  Grouping,  // with the newer forms on: the field groups around declarations
  // With the newer forms on, never counted, read by their `lines` reader:
  Words,   // keywords that are a line's first word, shorter than a head (class)
  Bodies,  // declarations followed by a body of lines (enumerations)
};

// What a whole-declaration reader needs to know of its form.
struct FormShape {
  bool owned = false;     // a method or callback: its class comes first
  bool isStatic = false;  // a static method
  uint8_t at = 0;         // a static class's doc, a field's first optional argument
  bool constant = false;  // a variable that is a constant
  // A classic form whose record its line parser makes; the reader of the
  // whole declaration only adds to it.
  bool parsedFirst = false;
  std::string_view fixedClass = {};  // the class of every method of the form
};

// One declaration form: the keyword its line's first token must equal (once
// the token's blanks are left out); which runs read it; what its line
// parser is given and the parser, which reads the form from one piece,
// appends at most one record and gives its name (nullptr when it appended
// none); the reader of the whole declaration, over the lines it spans, used
// when the newer forms are read; and what the record it makes is, where
// one parser makes several kinds of record.
struct DeclarationForm {
  std::string_view keyword;
  FormSet set;
  FormText text;
  FormParser parse;
  DeclarationReader read;
  ObjectKind objectKind = ObjectKind::CONOBJECT;
  EventKind eventKind = EventKind::ClientEvent;
  FormShape shape = {};
  LinesReader lines = nullptr;  // the reader of a Words or Bodies form
};

constexpr DeclarationForm classicForm(std::string_view keyword, FormText text, FormParser parse,
                                      DeclarationReader read = nullptr) {
  return {keyword, FormSet::Classic, text, parse, read};
}

constexpr DeclarationForm objectForm(std::string_view keyword, ObjectKind kind) {
  return {keyword, FormSet::Classic, FormText::WithoutBlanks, parseObject, nullptr, kind};
}

constexpr DeclarationForm eventForm(std::string_view keyword, EventKind kind) {
  return {keyword, FormSet::Classic, FormText::AsRead, parseEvent, nullptr, ObjectKind::CONOBJECT, kind};
}

constexpr DeclarationForm newerForm(std::string_view keyword, DeclarationReader read, FormShape shape = {},
                                    FormSet set = FormSet::Newer) {
  return {keyword, set, FormText::Whole, nullptr, read, ObjectKind::CONOBJECT, EventKind::ClientEvent, shape};
}

// A form its own reader reads from its line and the lines after it.
constexpr DeclarationForm linesForm(std::string_view keyword, FormSet set, LinesReader lines,
                                    bool bitfield = false) {
  return {keyword,
          set,
          FormText::Whole,
          nullptr,
          nullptr,
          ObjectKind::CONOBJECT,
          EventKind::ClientEvent,
          FormShape{false, false, static_cast<uint8_t>(bitfield ? 1 : 0)},
          lines};
}

constexpr FormShape kMethod{true, false, 0};
constexpr FormShape kStaticMethod{true, true, 0};
constexpr FormShape kParsedFirst{false, false, 0, false, true};
constexpr FormShape kMethodParsedFirst{true, false, 0, false, true};

constexpr DeclarationForm usageForm(std::string_view keyword, FormParser parse, FormShape shape) {
  return {keyword,      FormSet::Classic,      FormText::Separated,    parse,
          readUsageDoc, ObjectKind::CONOBJECT, EventKind::ClientEvent, shape};
}

inline constexpr DeclarationForm kDeclarationForms[] = {
    usageForm("ConsoleFunction", parseFunction, kParsedFirst),
    objectForm("IMPLEMENT_CONOBJECT", ObjectKind::CONOBJECT),
    objectForm("IMPLEMENT_CO_NETOBJECT_V1", ObjectKind::NETOBJECT),
    classicForm("IMPLEMENT_CO_DATABLOCK_V1", FormText::AsRead, parseDatablock),
    eventForm("IMPLEMENT_CO_CLIENTEVENT_V1", EventKind::ClientEvent),
    eventForm("IMPLEMENT_CO_NETEVENT_V1", EventKind::NetEvent),
    eventForm("IMPLEMENT_CO_SERVEREVENT_V1", EventKind::ServerEvent),
    classicForm("Con::addCommand", FormText::Separated, parseCommand),
    classicForm("addField", FormText::Separated, parseField, readField),
    usageForm("ConsoleMethod", parseMethod, kMethodParsedFirst),
    classicForm("Con::addVariable", FormText::Separated, parseVariable, readVariable),
    newerForm("DefineEngineFunction", readEngineFunction),
    newerForm("DefineConsoleFunction", readEngineFunction),
    newerForm("DefineNewEngineFunction", readEngineFunction),
    newerForm("DefineEngineMethod", readEngineFunction, kMethod),
    newerForm("DefineConsoleMethod", readEngineFunction, kMethod),
    newerForm("DefineNewEngineMethod", readEngineFunction, kMethod),
    newerForm("DefineEngineStaticMethod", readEngineFunction, kStaticMethod),
    newerForm("DefineConsoleStaticMethod", readEngineFunction, kStaticMethod),
    newerForm("DefineNewEngineStaticMethod", readEngineFunction, kStaticMethod),
    newerForm("DefineEngineStringlyVariadicFunction", readVariadicFunction),
    newerForm("DefineEngineStringlyVariadicMethod", readVariadicFunction, kMethod),
    newerForm("IMPLEMENT_STATIC_CLASS", readStaticClass, FormShape{false, false, 2}),
    newerForm("IMPLEMENT_SCOPE", readStaticClass, FormShape{false, false, 3}),
    newerForm("IMPLEMENT_CALLBACK", readCallback, kMethod),
    newerForm("IMPLEMENT_GLOBAL_CALLBACK", readCallback),
    newerForm("addProtectedField", readAccessedField, FormShape{false, false, 5}),
    newerForm("addFieldV", readAccessedField, FormShape{false, false, 4}),
    newerForm("ConsoleDocClass", readClassDescription),
    newerForm("ConsoleFunctionWithDocs", readDocumentedFunction),
    newerForm("ConsoleMethodWithDocs", readDocumentedFunction, kMethod),
    newerForm("ConsoleStaticMethodWithDocs", readDocumentedFunction, kStaticMethod),
    newerForm("ConsoleFunctionGroupBegin", readFunctionGroupStart),
    newerForm("ConsoleFunctionGroupEnd", readFunctionGroupEnd),
    newerForm("IMPLEMENT_CONOBJECT_SCHEMA", readObjectClass),
    newerForm("IMPLEMENT_CONOBJECT_CHILDREN", readObjectClass),
    newerForm("IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA", readObjectClass),
    newerForm("DefineTSShapeConstructorMethod", readFixedClassMethod,
              FormShape{true, false, 0, false, false, "TSShapeConstructor"}),
    newerForm("Con::addConstant", readVariable, FormShape{false, false, 0, true}),
    newerForm("addGroup", readGroupStart, {}, FormSet::Grouping),
    newerForm("endGroup", readGroupEnd, {}, FormSet::Grouping),
    linesForm("ImplementEnumType", FormSet::Bodies, readEnumeration),
    linesForm("ImplementBitfieldType", FormSet::Bodies, readEnumeration, true),
    linesForm("class", FormSet::Words, readClassHead),
    linesForm("struct", FormSet::Words, readClassHead),
    linesForm("typedef", FormSet::Words, readParentTypedef),
};

constexpr std::size_t kFormCount = sizeof kDeclarationForms / sizeof kDeclarationForms[0];

// The quick tests look at a keyword's first eight characters.
constexpr std::size_t kKeywordHeadLength = 8;

// The distinct first characters of a set of keywords, and their distinct
// first kKeywordHeadLength characters ("heads").
struct KeywordPrefixes {
  char initials[kFormCount + 1] = {};
  std::size_t initialCount = 0;
  std::string_view heads[kFormCount] = {};
  std::size_t headCount = 0;

  constexpr void addInitial(char c) {
    for (std::size_t i = 0; i < initialCount; ++i) {
      if (initials[i] == c) {
        return;
      }
    }
    initials[initialCount++] = c;
  }
  constexpr void addHead(std::string_view head) {
    for (std::size_t i = 0; i < headCount; ++i) {
      if (heads[i] == head) {
        return;
      }
    }
    heads[headCount++] = head;
  }
};

// The prefixes of the keywords of the forms for which `wanted` holds.
template <typename Wanted>
constexpr KeywordPrefixes keywordPrefixesOf(const DeclarationForm (&forms)[kFormCount], Wanted wanted) {
  KeywordPrefixes prefixes;
  for (const DeclarationForm& form : forms) {
    if (wanted(form)) {
      prefixes.addInitial(form.keyword[0]);
      prefixes.addHead(form.keyword.substr(0, kKeywordHeadLength));
    }
  }
  return prefixes;
}

// Whether a form's keyword is a line's first word rather than its first token.
constexpr bool isWordForm(const DeclarationForm& form) { return form.set == FormSet::Words; }

// The keywords a run without the newer forms looks for: the classic forms', and
// the newer forms' to count them.
inline constexpr KeywordPrefixes kKeywordPrefixes = keywordPrefixesOf(
    kDeclarationForms,
    [](const DeclarationForm& form) { return form.set == FormSet::Classic || form.set == FormSet::Newer; });

// The keywords a run with the newer forms looks for: every form's, and the
// "#" of the offset macros' lines. The word forms' keywords are shorter than
// a head: only their initials join, and their lines are told by their first
// word (startsWithWordKeyword).
inline constexpr KeywordPrefixes kNewerFormsPrefixes = [] {
  KeywordPrefixes prefixes =
      keywordPrefixesOf(kDeclarationForms, [](const DeclarationForm& form) { return !isWordForm(form); });
  for (const DeclarationForm& form : kDeclarationForms) {
    if (isWordForm(form)) {
      prefixes.addInitial(form.keyword[0]);
    }
  }
  prefixes.addInitial('#');
  return prefixes;
}();
