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

// Where a form's arguments stand, each counted from 0 after the keyword
// (the classic forms' line parsers count their line's tokens after the
// keyword the same way); kAbsent where the form has no such argument. The
// readers and parsers take every position from here.
struct ArgumentPositions {
  static constexpr uint32_t kAbsent = UINT32_MAX;

  uint32_t owner = kAbsent;       // the class: a member's owner, or the class a registration names
  uint32_t name = kAbsent;        // the record's name
  uint32_t returnType = kAbsent;  // a function's, method's or callback's return type
  uint32_t type = kAbsent;        // a field's or variable's type
  uint32_t parameters = kAbsent;  // the group "(...)" of the parameters
  uint32_t defaults = kAbsent;    // the group "(...)" of the parameters' defaults
  // The doc (a classic form's usage); with `docLast`, the last argument,
  // when it stands at `doc` or after.
  uint32_t doc = kAbsent;
  bool docLast = false;
  uint32_t counts = kAbsent;  // minArgs; maxArgs stands right after it
  // The argument list of the documented forms: the last argument, when it
  // stands here or after.
  uint32_t argumentList = kAbsent;
  uint32_t internalName = kAbsent;  // a variable's native name
  uint32_t offset = kAbsent;        // a field's Offset(member, Class)
  uint32_t optional = kAbsent;      // a field's first optional argument
  uint32_t elementCount = kAbsent;  // a field's element count, where it stands fixed
  uint32_t enumTable = kAbsent;     // a field's enumeration table, where it stands fixed

  constexpr ArgumentPositions withOwner(uint32_t at) const { return with(&ArgumentPositions::owner, at); }
  constexpr ArgumentPositions withName(uint32_t at) const { return with(&ArgumentPositions::name, at); }
  constexpr ArgumentPositions withReturnType(uint32_t at) const {
    return with(&ArgumentPositions::returnType, at);
  }
  constexpr ArgumentPositions withType(uint32_t at) const { return with(&ArgumentPositions::type, at); }
  constexpr ArgumentPositions withParameters(uint32_t at) const {
    return with(&ArgumentPositions::parameters, at);
  }
  constexpr ArgumentPositions withDefaults(uint32_t at) const {
    return with(&ArgumentPositions::defaults, at);
  }
  constexpr ArgumentPositions withDoc(uint32_t at) const { return with(&ArgumentPositions::doc, at); }
  constexpr ArgumentPositions withLastDoc(uint32_t from) const {
    ArgumentPositions positions = with(&ArgumentPositions::doc, from);
    positions.docLast = true;
    return positions;
  }
  constexpr ArgumentPositions withCounts(uint32_t at) const { return with(&ArgumentPositions::counts, at); }
  constexpr ArgumentPositions withArgumentList(uint32_t from) const {
    return with(&ArgumentPositions::argumentList, from);
  }
  constexpr ArgumentPositions withInternalName(uint32_t at) const {
    return with(&ArgumentPositions::internalName, at);
  }
  constexpr ArgumentPositions withOffset(uint32_t at) const { return with(&ArgumentPositions::offset, at); }
  constexpr ArgumentPositions withOptional(uint32_t from) const {
    return with(&ArgumentPositions::optional, from);
  }
  constexpr ArgumentPositions withElementCount(uint32_t at) const {
    return with(&ArgumentPositions::elementCount, at);
  }
  constexpr ArgumentPositions withEnumTable(uint32_t at) const {
    return with(&ArgumentPositions::enumTable, at);
  }

  // The same arguments after a class put first: every position one on, the
  // class at 0. The method forms are their function forms so read.
  constexpr ArgumentPositions withClassFirst() const {
    ArgumentPositions positions = *this;
    for (uint32_t ArgumentPositions::*column : kColumns) {
      uint32_t& at = positions.*column;
      at = at == kAbsent ? kAbsent : at + 1;
    }
    positions.owner = 0;
    return positions;
  }

 private:
  static constexpr uint32_t ArgumentPositions::*kColumns[] = {
      &ArgumentPositions::owner,        &ArgumentPositions::name,       &ArgumentPositions::returnType,
      &ArgumentPositions::type,         &ArgumentPositions::parameters, &ArgumentPositions::defaults,
      &ArgumentPositions::doc,          &ArgumentPositions::counts,     &ArgumentPositions::argumentList,
      &ArgumentPositions::internalName, &ArgumentPositions::offset,     &ArgumentPositions::optional,
      &ArgumentPositions::elementCount, &ArgumentPositions::enumTable};

  constexpr ArgumentPositions with(uint32_t ArgumentPositions::*column, uint32_t at) const {
    ArgumentPositions positions = *this;
    positions.*column = at;
    return positions;
  }
};

// What a reader needs to know of its form besides where its arguments stand.
struct FormShape {
  bool owned = false;     // a method or callback: its record belongs to a class
  bool isStatic = false;  // a static method
  bool constant = false;  // a variable that is a constant
  // A classic form whose record its line parser makes; the reader of the
  // whole declaration only adds to it.
  bool parsedFirst = false;
  bool bitfield = false;             // an enumeration whose values are bits
  std::string_view fixedClass = {};  // the class of every method of the form
};

// One declaration form: the keyword its line's first token must equal (once
// the token's blanks are left out); which runs read it; what its line
// parser is given and the parser, which reads the form from one piece,
// appends at most one record and gives its name (nullptr when it appended
// none); the reader of the whole declaration, over the lines it spans, used
// when the newer forms are read; where its arguments stand; and what the
// record it makes is, where one parser makes several kinds of record.
struct DeclarationForm {
  std::string_view keyword;
  FormSet set;
  FormText text;
  FormParser parse;
  DeclarationReader read;
  ArgumentPositions at = {};
  ObjectKind objectKind = ObjectKind::CONOBJECT;
  EventKind eventKind = EventKind::ClientEvent;
  FormShape shape = {};
  LinesReader lines = nullptr;  // the reader of a Words or Bodies form
};

// The argument layouts the forms share.
constexpr ArgumentPositions kNoArguments{};
// (Class, ...): the registrations of a class.
constexpr ArgumentPositions kClassFirst = kNoArguments.withOwner(0);
// (name, returnType, minArgs, maxArgs, doc): ConsoleFunction and the
// variadic forms.
constexpr ArgumentPositions kCountedFunction =
    kNoArguments.withName(0).withReturnType(1).withCounts(2).withDoc(4);
// (name, returnType, (parameters), (defaults), doc): the engine functions.
constexpr ArgumentPositions kEngineFunction =
    kNoArguments.withName(0).withReturnType(1).withParameters(2).withDefaults(3).withDoc(4);
// (name, type, Offset(member, Class), ...): every field form.
constexpr ArgumentPositions kField = kNoArguments.withName(0).withType(1).withOffset(2);
// (name, type, internalName, ..., doc): variables and constants.
constexpr ArgumentPositions kVariable =
    kNoArguments.withName(0).withType(1).withInternalName(2).withLastDoc(3);

constexpr DeclarationForm classicForm(std::string_view keyword, FormText text, FormParser parse,
                                      ArgumentPositions at, DeclarationReader read = nullptr) {
  return {keyword, FormSet::Classic, text, parse, read, at};
}

constexpr DeclarationForm objectForm(std::string_view keyword, ObjectKind kind) {
  return {keyword, FormSet::Classic, FormText::WithoutBlanks, parseObject, nullptr, kClassFirst, kind};
}

constexpr DeclarationForm eventForm(std::string_view keyword, EventKind kind) {
  return {keyword, FormSet::Classic, FormText::AsRead,      parseEvent,
          nullptr, kClassFirst,      ObjectKind::CONOBJECT, kind};
}

constexpr DeclarationForm newerForm(std::string_view keyword, DeclarationReader read, ArgumentPositions at,
                                    FormShape shape = {}, FormSet set = FormSet::Newer) {
  return {keyword, set, FormText::Whole, nullptr, read, at, ObjectKind::CONOBJECT, EventKind::ClientEvent,
          shape};
}

// A member form: the record belongs to the class that comes first.
constexpr DeclarationForm memberForm(std::string_view keyword, DeclarationReader read, ArgumentPositions at,
                                     bool isStatic = false) {
  return newerForm(keyword, read, at.withClassFirst(), FormShape{true, isStatic});
}

// A form its own reader reads from its line and the lines after it.
constexpr DeclarationForm linesForm(std::string_view keyword, FormSet set, LinesReader lines,
                                    ArgumentPositions at = {}, bool bitfield = false) {
  FormShape shape;
  shape.bitfield = bitfield;
  return {keyword, set,  FormText::Whole, nullptr, nullptr, at, ObjectKind::CONOBJECT, EventKind::ClientEvent,
          shape,   lines};
}

constexpr FormShape kParsedFirst{false, false, false, true};
constexpr FormShape kMethodParsedFirst{true, false, false, true};

constexpr DeclarationForm usageForm(std::string_view keyword, FormParser parse, ArgumentPositions at,
                                    FormShape shape) {
  return {keyword, FormSet::Classic,      FormText::Separated,    parse, readUsageDoc,
          at,      ObjectKind::CONOBJECT, EventKind::ClientEvent, shape};
}

inline constexpr DeclarationForm kDeclarationForms[] = {
    usageForm("ConsoleFunction", parseCountedFunction, kCountedFunction, kParsedFirst),
    objectForm("IMPLEMENT_CONOBJECT", ObjectKind::CONOBJECT),
    objectForm("IMPLEMENT_CO_NETOBJECT_V1", ObjectKind::NETOBJECT),
    classicForm("IMPLEMENT_CO_DATABLOCK_V1", FormText::AsRead, parseDatablock, kClassFirst),
    eventForm("IMPLEMENT_CO_CLIENTEVENT_V1", EventKind::ClientEvent),
    eventForm("IMPLEMENT_CO_NETEVENT_V1", EventKind::NetEvent),
    eventForm("IMPLEMENT_CO_SERVEREVENT_V1", EventKind::ServerEvent),
    // The function form; with a class first (six arguments) the method form.
    classicForm("Con::addCommand", FormText::Separated, parseCommand,
                kNoArguments.withName(0).withReturnType(1).withDoc(2).withCounts(3)),
    classicForm("addField", FormText::Separated, parseField,
                kField.withOptional(3).withElementCount(3).withEnumTable(4), readField),
    usageForm("ConsoleMethod", parseCountedFunction, kCountedFunction.withClassFirst(), kMethodParsedFirst),
    classicForm("Con::addVariable", FormText::Separated, parseVariable, kVariable, readVariable),
    newerForm("DefineEngineFunction", readEngineFunction, kEngineFunction),
    newerForm("DefineConsoleFunction", readEngineFunction, kEngineFunction),
    newerForm("DefineNewEngineFunction", readEngineFunction, kEngineFunction),
    memberForm("DefineEngineMethod", readEngineFunction, kEngineFunction),
    memberForm("DefineConsoleMethod", readEngineFunction, kEngineFunction),
    memberForm("DefineNewEngineMethod", readEngineFunction, kEngineFunction),
    memberForm("DefineEngineStaticMethod", readEngineFunction, kEngineFunction, true),
    memberForm("DefineConsoleStaticMethod", readEngineFunction, kEngineFunction, true),
    memberForm("DefineNewEngineStaticMethod", readEngineFunction, kEngineFunction, true),
    newerForm("DefineEngineStringlyVariadicFunction", readVariadicFunction, kCountedFunction),
    memberForm("DefineEngineStringlyVariadicMethod", readVariadicFunction, kCountedFunction),
    newerForm("IMPLEMENT_STATIC_CLASS", readStaticClass, kClassFirst.withDoc(2)),
    newerForm("IMPLEMENT_SCOPE", readStaticClass, kClassFirst.withDoc(3)),
    // (name, returnType, (parameters), (arguments), doc): the arguments
    // group is not part of the record.
    memberForm("IMPLEMENT_CALLBACK", readCallback,
               kNoArguments.withName(0).withReturnType(1).withParameters(2).withDoc(4)),
    newerForm("IMPLEMENT_GLOBAL_CALLBACK", readCallback,
              kNoArguments.withName(0).withReturnType(1).withParameters(2).withDoc(4)),
    newerForm("addProtectedField", readAccessedField, kField.withOptional(5)),
    newerForm("addFieldV", readAccessedField, kField.withOptional(4)),
    newerForm("ConsoleDocClass", readClassDescription, kClassFirst.withDoc(1)),
    newerForm("ConsoleFunctionWithDocs", readDocumentedFunction,
              kNoArguments.withName(0).withReturnType(1).withCounts(2).withArgumentList(4)),
    memberForm("ConsoleMethodWithDocs", readDocumentedFunction,
               kNoArguments.withName(0).withReturnType(1).withCounts(2).withArgumentList(4)),
    memberForm("ConsoleStaticMethodWithDocs", readDocumentedFunction,
               kNoArguments.withName(0).withReturnType(1).withCounts(2).withArgumentList(4), true),
    newerForm("ConsoleFunctionGroupBegin", readFunctionGroupStart, kNoArguments.withName(0).withDoc(1)),
    newerForm("ConsoleFunctionGroupEnd", readFunctionGroupEnd, kNoArguments),
    newerForm("IMPLEMENT_CONOBJECT_SCHEMA", readObjectClass, kClassFirst),
    newerForm("IMPLEMENT_CONOBJECT_CHILDREN", readObjectClass, kClassFirst),
    newerForm("IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA", readObjectClass, kClassFirst),
    // (name, returnType, (parameters), (defaults), (rawArguments),
    // defaultReturn, doc), a method of the row's class.
    newerForm("DefineTSShapeConstructorMethod", readEngineFunction, kEngineFunction.withDoc(6),
              FormShape{true, false, false, false, false, "TSShapeConstructor"}),
    newerForm("Con::addConstant", readVariable, kVariable, FormShape{false, false, true}),
    newerForm("addGroup", readGroupStart, kNoArguments.withName(0), {}, FormSet::Grouping),
    newerForm("endGroup", readGroupEnd, kNoArguments, {}, FormSet::Grouping),
    linesForm("ImplementEnumType", FormSet::Bodies, readEnumeration, kNoArguments.withName(0).withDoc(1)),
    linesForm("ImplementBitfieldType", FormSet::Bodies, readEnumeration, kNoArguments.withName(0).withDoc(1),
              true),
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
