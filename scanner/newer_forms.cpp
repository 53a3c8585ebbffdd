// Readers of whole declarations.
#include "scanner/newer_forms.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_forms.h"
#include "scanner/declaration_parser.h"
#include "scanner/declaration_text.h"
#include "scanner/line_classifier.h"
#include "scanner/text_cleanup.h"

namespace {

std::string persistFieldsClassOf(FileScope& scope);

// Argument `i` normalized, or the empty text when there is none.
std::string normalizedAt(const DeclarationArguments& arguments, std::size_t i) {
  return i < arguments.size() ? normalized(arguments[i]) : std::string();
}

// Argument `i` decoded as a doc, or the empty text.
std::string docAt(const DeclarationArguments& arguments, std::size_t i) {
  return i < arguments.size() ? decodedLiterals(arguments[i]) : std::string();
}

// Argument `i` without any blank, line end or comment.
std::string compactAt(const DeclarationArguments& arguments, std::size_t i) {
  return i < arguments.size() ? compacted(arguments[i]) : std::string();
}

// A name as the separated forms clean it: no blanks, no quotes.
std::string unquotedAt(const DeclarationArguments& arguments, std::size_t i) {
  std::string text = compactAt(arguments, i);
  stripQuotes(text);
  return text;
}

// The details of a record, made when it has none yet.
template <typename Entry>
EntryDetails& detailsOf(Entry& entry) {
  if (entry.details == nullptr) {
    entry.details = std::make_unique<EntryDetails>();
  }
  return *entry.details;
}

template <typename Entry>
void setDoc(Entry& entry, std::string doc) {
  if (!doc.empty()) {
    detailsOf(entry).doc = std::move(doc);
  }
}

template <typename Entry>
void append(EntryList<Entry>& list, std::unique_ptr<Entry> entry, SourceLocation where) {
  entry->source = where;
  list.append(std::move(entry));
}

// The signature of a function, method or callback whose parameters group
// stands at `at`, its defaults group at `defaultsAt` (none for a callback)
// and its doc at `docIndex`.
template <typename Entry>
void setSignature(Entry& entry, const DeclarationArguments& arguments, const DeclarationForm& form,
                  std::size_t at, std::size_t defaultsAt, std::size_t docIndex) {
  auto argumentAt = [&arguments](std::size_t i) {
    return i < arguments.size() ? arguments[i] : std::string_view();
  };
  EntryDetails& details = detailsOf(entry);
  details.form = form.keyword;
  details.hasParameters = true;
  details.isStatic = form.shape.isStatic;
  details.parameters = parametersOf(argumentAt(at), argumentAt(defaultsAt));
  details.doc = docAt(arguments, docIndex);
}

constexpr std::size_t kNoArgument = static_cast<std::size_t>(-1);

// The argument counts as the console counts them: the name, and for an
// instance method the object, count too.
template <typename Entry>
void setCounts(Entry& entry, int32_t base) {
  int32_t all = static_cast<int32_t>(entry.details->parameters.size());
  int32_t required = 0;
  for (const Parameter& parameter : entry.details->parameters) {
    required += parameter.hasDefault ? 0 : 1;
  }
  entry.minArgs = base + required;
  entry.maxArgs = base + all;
}

// The member and class a field's offset argument names: Offset(member,
// Class), or any call of that shape, as one line's tokens read it; or NAME(member)
// where NAME is a live offset macro. Anything else (NULL, 0) names none.
void readOffset(std::string_view offset, const FileScope& scope, FieldEntry& field) {
  std::string name;
  DeclarationArguments inner;
  if (!callOf(offset, name, inner)) {
    return;
  }
  if (inner.size() == 2) {
    field.internalName = compactAt(inner, 0);
    field.owner = unquotedAt(inner, 1);
    return;
  }
  if (inner.size() != 1) {
    return;
  }
  for (auto it = scope.offsetMacros.rbegin(); it != scope.offsetMacros.rend(); ++it) {
    if (it->first == name) {
      field.internalName = compactAt(inner, 0);
      field.owner = it->second;
      return;
    }
  }
}

// The parts every field form shares: the name, the type and the offset.
std::unique_ptr<FieldEntry> fieldOf(const DeclarationArguments& arguments, const FileScope& scope) {
  auto field = std::make_unique<FieldEntry>();
  field->name = unquotedAt(arguments, 0);
  field->type = compactAt(arguments, 1);
  if (arguments.size() > 2) {
    readOffset(arguments[2], scope, *field);
  }
  return field;
}

// A field whose offset names no class belongs to the class whose
// initPersistFields it is declared in, if any.
void ownByDefinition(FieldEntry& field, FileScope& scope) {
  if (field.owner.empty()) {
    field.owner = persistFieldsClassOf(scope);
  }
}

void appendField(ScanState& scan, std::unique_ptr<FieldEntry> field, std::string doc, const FileScope& scope,
                 SourceLocation where) {
  setDoc(*field, std::move(doc));
  if (!scope.group.empty()) {
    detailsOf(*field).group = scope.group;
  }
  append(scan.pendingFields, std::move(field), where);
}

// Passes over the blanks from `i` and then the byte `c`.
bool byteAt(std::string_view text, std::size_t& i, char c) {
  while (i < text.size() && isBlank(text[i])) {
    ++i;
  }
  if (i < text.size() && text[i] == c) {
    ++i;
    return true;
  }
  return false;
}

// The name, return type and argument counts of the forms that give them as
// (name, returnType, minArgs, maxArgs, ...) from `first` on; each count is
// read from `countText` of its argument, and a missing one keeps its default.
template <typename Entry>
void setNameAndCounts(Entry& entry, const DeclarationArguments& arguments, std::size_t first,
                      std::string (*countText)(const DeclarationArguments&, std::size_t)) {
  entry.name = normalizedAt(arguments, first);
  entry.returnType = normalizedAt(arguments, first + 1);
  if (first + 2 < arguments.size()) {
    entry.minArgs = parseCount(countText(arguments, first + 2));
  }
  if (first + 3 < arguments.size()) {
    entry.maxArgs = parseCount(countText(arguments, first + 3));
  }
}

// Makes a method of the class `owner` (for a method form) or a function,
// lets `fill` set the rest of it and appends it to its list.
template <typename Fill>
void appendFunctionOrMethod(Catalogue& catalogue, ScanState& scan, const DeclarationForm& form,
                            std::string owner, SourceLocation where, Fill fill) {
  if (form.shape.owned) {
    auto entry = std::make_unique<MethodEntry>();
    entry->owner = std::move(owner);
    fill(*entry);
    append(scan.pendingMethods, std::move(entry), where);
  } else {
    auto entry = std::make_unique<FunctionEntry>();
    fill(*entry);
    append(catalogue.functions, std::move(entry), where);
  }
}

// Gives missing-name for a member whose name is not a string literal: such
// names are made at run time, and no record could tell them.
void addNameNotLiteral(Catalogue& catalogue, std::string_view what, SourceLocation where) {
  catalogue.diagnostics.push_back(catalogue.diagnosticAt(
      DiagnosticCode::MissingName, "",
      "the name of this " + std::string(what) + " is not a string literal; it is not documented", where));
}

// The class of the initPersistFields definition a field without an offset
// class stands in, or the empty text. The lines above are looked at only as
// far up as the last look, whose finding stands for the lines above it.
std::string persistFieldsClassOf(FileScope& scope) {
  const TextAbove& above = scope.above;
  std::size_t from = 0;
  if (scope.definitionLookedAtTo > above.offset) {
    from = static_cast<std::size_t>(scope.definitionLookedAtTo - above.offset);
  }
  DefinitionAbove found = definitionAbove(above, from);
  if (found.found) {
    scope.persistFieldsClass = std::move(found.className);
  }
  scope.definitionLookedAtTo = above.offset + above.bytes.size();
  return scope.persistFieldsClass;
}

}  // namespace

bool readEngineFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                        const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (!form.shape.owned) {
    if (arguments.empty()) {
      return false;
    }
    auto entry = std::make_unique<FunctionEntry>();
    entry->name = normalizedAt(arguments, 0);
    entry->returnType = normalizedAt(arguments, 1);
    setSignature(*entry, arguments, form, 2, 3, 4);
    setCounts(*entry, 1);
    entry->usage = summaryOf(entry->details->doc);
    append(catalogue.functions, std::move(entry), where);
    return true;
  }
  if (arguments.size() < 2) {
    return false;
  }
  auto entry = std::make_unique<MethodEntry>();
  entry->owner = compactAt(arguments, 0);
  entry->name = normalizedAt(arguments, 1);
  entry->returnType = normalizedAt(arguments, 2);
  setSignature(*entry, arguments, form, 3, 4, 5);
  setCounts(*entry, form.shape.isStatic ? 1 : 2);
  entry->usage = summaryOf(entry->details->doc);
  append(scan.pendingMethods, std::move(entry), where);
  return true;
}

bool readVariadicFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope&) {
  std::size_t first = form.shape.owned ? 1 : 0;
  if (arguments.size() <= first) {
    return false;
  }
  auto fill = [&](auto& entry) {
    setNameAndCounts(entry, arguments, first, normalizedAt);
    EntryDetails& details = detailsOf(entry);
    details.form = form.keyword;
    details.doc = docAt(arguments, first + 4);
    entry.usage = summaryOf(details.doc);
  };
  appendFunctionOrMethod(catalogue, scan, form, form.shape.owned ? compactAt(arguments, 0) : std::string(),
                         where, fill);
  return true;
}

bool readDocumentedFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                            const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  std::size_t first = form.shape.owned ? 1 : 0;
  if (arguments.size() <= first) {
    return false;
  }
  auto fill = [&](auto& entry) {
    // The counts as the classic forms read them: blanks left out.
    setNameAndCounts(entry, arguments, first, compactAt);
    EntryDetails& details = detailsOf(entry);
    details.form = form.keyword;
    details.isStatic = form.shape.isStatic;
    if (first + 4 < arguments.size()) {
      details.arguments = normalized(arguments.back());
      details.hasArguments = true;
    }
    details.doc = commentBlockAbove(scope.above);
    entry.usage = summaryOf(details.doc);
  };
  appendFunctionOrMethod(catalogue, scan, form, form.shape.owned ? normalizedAt(arguments, 0) : std::string(),
                         where, fill);
  return true;
}

bool readFixedClassMethod(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (arguments.empty()) {
    return false;
  }
  auto argumentAt = [&arguments](std::size_t i) {
    return i < arguments.size() ? arguments[i] : std::string_view();
  };
  // (name, returnType, (parameters), (defaults), (rawArguments),
  // defaultReturn, doc) as (Class, name, returnType, (parameters),
  // (defaults), doc).
  const DeclarationArguments asMethod = {form.shape.fixedClass, argumentAt(0), argumentAt(1),
                                         argumentAt(2),         argumentAt(3), argumentAt(6)};
  return readEngineFunction(catalogue, scan, asMethod, form, where, scope);
}

bool readUsageDoc(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation, FileScope&) {
  // ConsoleFunction(name, returnType, minArgs, maxArgs, usage);
  // ConsoleMethod(Class, name, returnType, minArgs, maxArgs, usage).
  std::string doc = docAt(arguments, form.shape.owned ? 5 : 4);
  if (form.shape.owned) {
    setDoc(*scan.pendingMethods.tail(), std::move(doc));
  } else {
    setDoc(*catalogue.functions.tail(), std::move(doc));
  }
  return true;
}

bool readObjectClass(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                     const DeclarationForm& form, SourceLocation where, FileScope&) {
  std::string name = compactAt(arguments, 0);
  if (name.empty()) {
    return false;
  }
  auto entry = std::make_unique<ObjectEntry>(form.objectKind);
  entry->name = std::move(name);
  append(catalogue.objects, std::move(entry), where);
  return true;
}

bool readFunctionGroupStart(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                            const DeclarationForm&, SourceLocation where, FileScope& scope) {
  if (arguments.empty()) {
    return false;
  }
  scope.functionGroup = normalizedAt(arguments, 0);
  if (scope.functionGroup.empty()) {
    return true;
  }
  for (const FunctionGroup& group : catalogue.functionGroups) {
    if (group.name == scope.functionGroup) {
      return true;
    }
  }
  catalogue.functionGroups.push_back(FunctionGroup{scope.functionGroup, docAt(arguments, 1), where});
  return true;
}

bool readFunctionGroupEnd(Catalogue&, ScanState&, const DeclarationArguments&, const DeclarationForm&,
                          SourceLocation, FileScope& scope) {
  scope.functionGroup.clear();
  return true;
}

bool readStaticClass(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                     const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (arguments.empty()) {
    return false;
  }
  auto entry = std::make_unique<ObjectEntry>(ObjectKind::STATIC);
  entry->name = compactAt(arguments, 0);
  setDoc(*entry, docAt(arguments, form.shape.at));
  append(catalogue.objects, std::move(entry), where);
  return true;
}

bool readCallback(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope&) {
  std::size_t first = form.shape.owned ? 1 : 0;
  if (arguments.size() <= first) {
    return false;
  }
  auto entry = std::make_unique<CallbackEntry>();
  if (form.shape.owned) {
    entry->owner = compactAt(arguments, 0);
  }
  entry->name = normalizedAt(arguments, first);
  entry->returnType = normalizedAt(arguments, first + 1);
  // The (arguments) group after the parameters is not part of the record.
  setSignature(*entry, arguments, form, first + 2, kNoArgument, first + 4);
  append(form.shape.owned ? scan.pendingCallbacks : catalogue.globalCallbacks, std::move(entry), where);
  return true;
}

bool readField(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
               const DeclarationForm&, SourceLocation where, FileScope& scope) {
  if (arguments.empty()) {
    return false;
  }
  if (!startsWithStringLiteral(arguments[0])) {
    addNameNotLiteral(catalogue, "field", where);
    return true;
  }
  std::unique_ptr<FieldEntry> field = fieldOf(arguments, scope);
  ownByDefinition(*field, scope);
  // The arguments up to the first string literal are the element count and
  // the enumeration table; an empty one leaves its default.
  std::size_t i = 3;
  for (; i < arguments.size() && !startsWithStringLiteral(arguments[i]); ++i) {
    std::string text = compactAt(arguments, i);
    if (text.empty()) {
      continue;
    }
    if (i == 3) {
      field->elementCount = std::move(text);
    } else if (i == 4) {
      field->enumTable = std::move(text);
    }
  }
  appendField(scan, std::move(field), docAt(arguments, i), scope, where);
  return true;
}

bool readAccessedField(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                       const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (arguments.empty()) {
    return false;
  }
  if (!startsWithStringLiteral(arguments[0])) {
    addNameNotLiteral(catalogue, "field", where);
    return true;
  }
  std::unique_ptr<FieldEntry> field = fieldOf(arguments, scope);
  ownByDefinition(*field, scope);
  bool counted = false;
  bool documented = false;
  std::string doc;
  for (std::size_t i = form.shape.at; i < arguments.size(); ++i) {
    if (!counted && isIntegerLiteral(arguments[i])) {
      field->elementCount = compactAt(arguments, i);
      counted = true;
    } else if (!documented && startsWithStringLiteral(arguments[i])) {
      doc = docAt(arguments, i);
      documented = true;
    }
  }
  appendField(scan, std::move(field), std::move(doc), scope, where);
  return true;
}

bool readVariable(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (arguments.empty()) {
    return false;
  }
  if (!startsWithStringLiteral(arguments[0])) {
    addNameNotLiteral(catalogue, form.shape.constant ? "constant" : "variable", where);
    return true;
  }
  auto entry = std::make_unique<VariableEntry>();
  entry->name = unquotedAt(arguments, 0);
  entry->fileName = entry->name;
  for (char& c : entry->fileName) {
    if (c == ':') {
      c = '_';
    }
  }
  entry->type = compactAt(arguments, 1);
  entry->internalName = compactAt(arguments, 2);
  if (arguments.size() >= 4 && startsWithStringLiteral(arguments.back())) {
    setDoc(*entry, decodedLiterals(arguments.back()));
  }
  if (form.shape.constant) {
    detailsOf(*entry).isConstant = true;
  }
  append(catalogue.variables, std::move(entry), where);
  return true;
}

bool readClassDescription(Catalogue&, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm&, SourceLocation where, FileScope&) {
  if (arguments.empty()) {
    return false;
  }
  auto entry = std::make_unique<ClassDescription>();
  entry->owner = compactAt(arguments, 0);
  entry->doc = docAt(arguments, 1);
  append(scan.pendingDescriptions, std::move(entry), where);
  return true;
}

bool readGroupStart(Catalogue&, ScanState&, const DeclarationArguments& arguments, const DeclarationForm&,
                    SourceLocation, FileScope& scope) {
  scope.group = docAt(arguments, 0);
  return true;
}

bool readGroupEnd(Catalogue&, ScanState&, const DeclarationArguments&, const DeclarationForm&, SourceLocation,
                  FileScope& scope) {
  scope.group.clear();
  return true;
}

bool mayBeDirective(std::string_view line) {
  std::size_t i = 0;
  std::string_view directive;
  return byteAt(line, i, '#') && identifierAt(line, i, directive) &&
         (directive == "define" || directive == "undef") && i < line.size() && isBlank(line[i]);
}

void readDirective(std::string_view line, FileScope& scope) {
  std::size_t i = 0;
  std::string_view directive;
  std::string_view name;
  if (!byteAt(line, i, '#') || !identifierAt(line, i, directive) ||
      (directive != "define" && directive != "undef")) {
    return;
  }
  // "#defineX" defines nothing: a blank must end the directive's word.
  if (i >= line.size() || !isBlank(line[i]) || !identifierAt(line, i, name)) {
    return;
  }
  auto& macros = scope.offsetMacros;
  for (auto it = macros.begin(); it != macros.end();) {
    it = it->first == name ? macros.erase(it) : it + 1;
  }
  if (directive == "undef") {
    return;
  }
  // NAME ( param ) Offset ( param , Class ), then nothing but blanks and
  // comments.
  std::string_view parameter;
  std::string_view offset;
  std::string_view member;
  std::string_view owner;
  if (!byteAt(line, i, '(') || !identifierAt(line, i, parameter) || !byteAt(line, i, ')') ||
      !identifierAt(line, i, offset) || offset != "Offset" || !byteAt(line, i, '(') ||
      !identifierAt(line, i, member) || member != parameter || !byteAt(line, i, ',') ||
      !identifierAt(line, i, owner) || !byteAt(line, i, ')')) {
    return;
  }
  if (!normalized(line.substr(i)).empty()) {
    return;
  }
  macros.emplace_back(std::string(name), std::string(owner));
}
