// The declaration forms the scanner recognises, one row each, and the quick
// tests derived from their keywords. A new form is one new row and, at
// most, its parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/entries.h"
#include "scanner/declaration_form.h"
#include "scanner/declaration_parser.h"
#include "scanner/line_readers.h"
#include "scanner/newer_forms.h"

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
// (name, returnType, minArgs, maxArgs, argumentList): the documented forms,
// whose doc is the comment block above.
constexpr ArgumentPositions kDocumentedFunction =
    kNoArguments.withName(0).withReturnType(1).withCounts(2).withArgumentList(4);
// (name, returnType, (parameters), (arguments), doc): the callbacks, whose
// arguments group is not part of the record.
constexpr ArgumentPositions kCallback =
    kNoArguments.withName(0).withReturnType(1).withParameters(2).withDoc(4);
// (name, doc): function groups and enumerations.
constexpr ArgumentPositions kNameAndDoc = kNoArguments.withName(0).withDoc(1);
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
  FormShape shape;
  shape.owned = true;
  shape.isStatic = isStatic;
  return newerForm(keyword, read, at.withClassFirst(), shape);
}

// A form its own reader reads from its line and the lines after it.
constexpr DeclarationForm linesForm(std::string_view keyword, FormSet set, LinesReader lines,
                                    ArgumentPositions at = {}, bool bitfield = false) {
  FormShape shape;
  shape.bitfield = bitfield;
  return {keyword, set,  FormText::Whole, nullptr, nullptr, at, ObjectKind::CONOBJECT, EventKind::ClientEvent,
          shape,   lines};
}

// A classic function form whose record its line parser makes.
constexpr FormShape kParsedFirst = [] {
  FormShape shape;
  shape.parsedFirst = true;
  return shape;
}();
// The same for a method form.
constexpr FormShape kMethodParsedFirst = [] {
  FormShape shape = kParsedFirst;
  shape.owned = true;
  return shape;
}();
// A variable form whose variables are constants.
constexpr FormShape kConstant = [] {
  FormShape shape;
  shape.constant = true;
  return shape;
}();

// A method form whose methods all belong to `fixedClass`.
constexpr FormShape methodsOf(std::string_view fixedClass) {
  FormShape shape;
  shape.owned = true;
  shape.fixedClass = fixedClass;
  return shape;
}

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
    memberForm("IMPLEMENT_CALLBACK", readCallback, kCallback),
    newerForm("IMPLEMENT_GLOBAL_CALLBACK", readCallback, kCallback),
    newerForm("addProtectedField", readAccessedField, kField.withOptional(5)),
    newerForm("addFieldV", readAccessedField, kField.withOptional(4)),
    newerForm("ConsoleDocClass", readClassDescription, kClassFirst.withDoc(1)),
    newerForm("ConsoleFunctionWithDocs", readDocumentedFunction, kDocumentedFunction),
    memberForm("ConsoleMethodWithDocs", readDocumentedFunction, kDocumentedFunction),
    memberForm("ConsoleStaticMethodWithDocs", readDocumentedFunction, kDocumentedFunction, true),
    newerForm("ConsoleFunctionGroupBegin", readFunctionGroupStart, kNameAndDoc),
    newerForm("ConsoleFunctionGroupEnd", readFunctionGroupEnd, kNoArguments),
    newerForm("IMPLEMENT_CONOBJECT_SCHEMA", readObjectClass, kClassFirst),
    newerForm("IMPLEMENT_CONOBJECT_CHILDREN", readObjectClass, kClassFirst),
    newerForm("IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA", readObjectClass, kClassFirst),
    // (name, returnType, (parameters), (defaults), (rawArguments),
    // defaultReturn, doc), a method of the row's class.
    newerForm("DefineTSShapeConstructorMethod", readEngineFunction, kEngineFunction.withDoc(6),
              methodsOf("TSShapeConstructor")),
    newerForm("Con::addConstant", readVariable, kVariable, kConstant),
    newerForm("addGroup", readGroupStart, kNoArguments.withName(0), {}, FormSet::Grouping),
    newerForm("endGroup", readGroupEnd, kNoArguments, {}, FormSet::Grouping),
    linesForm("ImplementEnumType", FormSet::Bodies, readEnumeration, kNameAndDoc),
    linesForm("ImplementBitfieldType", FormSet::Bodies, readEnumeration, kNameAndDoc, true),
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

// The row of addField, whose classic parser reads the optional tokens in
// order after the offset's.
constexpr const DeclarationForm& addFieldForm() {
  for (const DeclarationForm& form : kDeclarationForms) {
    if (form.keyword == "addField") {
      return form;
    }
  }
  return kDeclarationForms[0];
}
static_assert(addFieldForm().keyword == "addField" &&
                  addFieldForm().at.elementCount == addFieldForm().at.offset + 1 &&
                  addFieldForm().at.enumTable == addFieldForm().at.elementCount + 1,
              "the separated addField line is read as name, type, the offset's tokens, count, enumeration");
