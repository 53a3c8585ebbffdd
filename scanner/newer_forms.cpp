// Readers of whole declarations.
#include "scanner/newer_forms.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_form.h"
#include "scanner/declaration_parser.h"
#include "scanner/declaration_text.h"
#include "scanner/text_cleanup.h"

namespace {

std::string persistFieldsClassOf(FileScope& scope);

// Argument `i` normalized, or the empty text when there is none.
std::string normalizedAt(const DeclarationArguments& arguments, std::size_t i) {
  // An argument that is absent reads as empty text, so the readers below check the argument count
  // just for what a record cannot do without.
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

// Argument `i` as written, or the empty text.
std::string_view argumentAt(const DeclarationArguments& arguments, std::size_t i) {
  return i < arguments.size() ? arguments[i] : std::string_view();
}

// Whether the argument at `i` stands in the declaration.
bool has(const DeclarationArguments& arguments, std::size_t i) { return i < arguments.size(); }

// The argument of the form's doc, or the empty text when there is none.
std::string_view docArgumentOf(const DeclarationArguments& arguments, const DeclarationForm& form) {
  if (form.at.docLast) {
    return has(arguments, form.at.doc) ? arguments.back() : std::string_view();
  }
  return argumentAt(arguments, form.at.doc);
}

// The form's doc decoded, or the empty text.
std::string docOf(const DeclarationArguments& arguments, const DeclarationForm& form) {
  return decodedLiterals(docArgumentOf(arguments, form));
}

// A name as the separated forms clean it: no blanks, no quotes.
std::string unquotedAt(const DeclarationArguments& arguments, std::size_t i) {
  // Compacting comes first so that blanks around the quotes are gone when stripQuotes sees the
  // text.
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
  // An empty doc makes no details, so an entry with nothing to put there keeps a null `details`.
  if (!doc.empty()) {
    detailsOf(entry).doc = std::move(doc);
  }
}

template <typename Entry>
void append(EntryList<Entry>& list, std::unique_ptr<Entry> entry, SourceLocation where) {
  // The source is set before the move, because the list takes ownership and `entry` is null
  // afterwards.
  entry->source = where;
  list.append(std::move(entry));
}

// The signature of a function, method or callback: its parameters and
// their defaults, and its doc, where the form's row says.
template <typename Entry>
void setSignature(Entry& entry, const DeclarationArguments& arguments, const DeclarationForm& form) {
  EntryDetails& details = detailsOf(entry);
  details.form = form.keyword;
  details.hasParameters = true;
  details.isStatic = form.shape.isStatic;
  details.parameters =
      parametersOf(argumentAt(arguments, form.at.parameters), argumentAt(arguments, form.at.defaults));
  details.doc = docOf(arguments, form);
}

// The argument counts as the console counts them: the name, and for an
// instance method the object, count too.
template <typename Entry>
void setCounts(Entry& entry, int32_t base) {
  // Reads `details` without a null check, so setSignature must have run on the entry first. With
  // three parameters, one of them with a default, a function (base 1) gets minArgs 3 and maxArgs
  // 4, and an instance method (base 2) gets 4 and 5.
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
  // Text that is not a call leaves the field's member and class as they were.
  if (!callOf(offset, name, inner)) {
    return;
  }
  // With two arguments the called name is not looked at: Offset(mSpeed, Widget) gives member
  // mSpeed and class Widget, and so would another name in its place.
  if (inner.size() == 2) {
    field.internalName = compactAt(inner, 0);
    field.owner = unquotedAt(inner, 1);
    return;
  }
  if (inner.size() != 1) {
    return;
  }
  // The class comes from the macro, since the call itself names just the member. The search starts
  // at the newest definition; readDirective drops a name's earlier entry before it adds one.
  for (auto it = scope.offsetMacros.rbegin(); it != scope.offsetMacros.rend(); ++it) {
    if (it->first == name) {
      field.internalName = compactAt(inner, 0);
      field.owner = it->second;
      return;
    }
  }
}

// The parts every field form shares: the name, the type and the offset,
// where the form's row says; then the class of the initPersistFields it
// stands in when the offset names none. Gives nullptr, with a missing-name
// diagnostic, when the name is no string literal.
std::unique_ptr<FieldEntry> fieldOf(Catalogue& catalogue, const DeclarationArguments& arguments,
                                    const DeclarationForm& form, SourceLocation where, FileScope& scope);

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

// The name, return type and argument counts where the form's row says;
// each count is read from `countText` of its argument, and a missing one
// keeps its default.
template <typename Entry>
void setNameAndCounts(Entry& entry, const DeclarationArguments& arguments, const DeclarationForm& form,
                      std::string (*countText)(const DeclarationArguments&, std::size_t)) {
  entry.name = normalizedAt(arguments, form.at.name);
  entry.returnType = normalizedAt(arguments, form.at.returnType);
  if (has(arguments, form.at.counts)) {
    entry.minArgs = parseCount(countText(arguments, form.at.counts));
  }
  if (has(arguments, form.at.counts + 1)) {
    entry.maxArgs = parseCount(countText(arguments, form.at.counts + 1));
  }
}

// The class of a member: the row's fixed class, or its argument read by
// `text`; the empty text for a form of no class.
std::string ownerOf(const DeclarationArguments& arguments, const DeclarationForm& form,
                    std::string (*text)(const DeclarationArguments&, std::size_t)) {
  return form.shape.fixedClass.empty() ? text(arguments, form.at.owner) : compacted(form.shape.fixedClass);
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

std::unique_ptr<FieldEntry> fieldOf(Catalogue& catalogue, const DeclarationArguments& arguments,
                                    const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (!startsWithStringLiteral(argumentAt(arguments, form.at.name))) {
    addNameNotLiteral(catalogue, "field", where);
    return nullptr;
  }
  auto field = std::make_unique<FieldEntry>();
  field->name = unquotedAt(arguments, form.at.name);
  field->type = compactAt(arguments, form.at.type);
  if (has(arguments, form.at.offset)) {
    readOffset(arguments[form.at.offset], scope, *field);
  }
  ownByDefinition(*field, scope);
  return field;
}

}  // namespace

bool readEngineFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                        const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  auto fill = [&](auto& entry) {
    entry.name = normalizedAt(arguments, form.at.name);
    entry.returnType = normalizedAt(arguments, form.at.returnType);
    setSignature(entry, arguments, form);
    // The console counts the name too, and an instance method's object.
    setCounts(entry, form.shape.owned && !form.shape.isStatic ? 2 : 1);
    entry.usage = summaryOf(entry.details->doc);
  };
  appendFunctionOrMethod(catalogue, scan, form, ownerOf(arguments, form, compactAt), where, fill);
  return true;
}

bool readVariadicFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  auto fill = [&](auto& entry) {
    setNameAndCounts(entry, arguments, form, normalizedAt);
    EntryDetails& details = detailsOf(entry);
    details.form = form.keyword;
    details.doc = docOf(arguments, form);
    entry.usage = summaryOf(details.doc);
  };
  appendFunctionOrMethod(catalogue, scan, form, ownerOf(arguments, form, compactAt), where, fill);
  return true;
}

bool readDocumentedFunction(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                            const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  auto fill = [&](auto& entry) {
    // The counts as the classic forms read them: blanks left out.
    setNameAndCounts(entry, arguments, form, compactAt);
    EntryDetails& details = detailsOf(entry);
    details.form = form.keyword;
    details.isStatic = form.shape.isStatic;
    if (has(arguments, form.at.argumentList)) {
      details.arguments = normalized(arguments.back());
      details.hasArguments = true;
    }
    details.doc = commentBlockAbove(scope.above);
    entry.usage = summaryOf(details.doc);
  };
  appendFunctionOrMethod(catalogue, scan, form, ownerOf(arguments, form, normalizedAt), where, fill);
  return true;
}

bool readUsageDoc(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation, FileScope&) {
  std::string doc = docOf(arguments, form);
  if (form.shape.owned) {
    setDoc(*scan.pendingMethods.tail(), std::move(doc));
  } else {
    setDoc(*catalogue.functions.tail(), std::move(doc));
  }
  return true;
}

bool readObjectClass(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                     const DeclarationForm& form, SourceLocation where, FileScope&) {
  std::string name = compactAt(arguments, form.at.owner);
  if (name.empty()) {
    return false;
  }
  auto entry = std::make_unique<ObjectEntry>(form.objectKind);
  entry->name = std::move(name);
  append(catalogue.objects, std::move(entry), where);
  return true;
}

bool readFunctionGroupStart(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                            const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  scope.functionGroup = normalizedAt(arguments, form.at.name);
  if (scope.functionGroup.empty()) {
    return true;
  }
  for (const FunctionGroup& group : catalogue.functionGroups) {
    if (group.name == scope.functionGroup) {
      return true;
    }
  }
  catalogue.functionGroups.push_back(FunctionGroup{scope.functionGroup, docOf(arguments, form), where});
  return true;
}

bool readFunctionGroupEnd(Catalogue&, ScanState&, const DeclarationArguments&, const DeclarationForm&,
                          SourceLocation, FileScope& scope) {
  scope.functionGroup.clear();
  return true;
}

bool readStaticClass(Catalogue& catalogue, ScanState&, const DeclarationArguments& arguments,
                     const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (!has(arguments, form.at.owner)) {
    return false;
  }
  auto entry = std::make_unique<ObjectEntry>(ObjectKind::STATIC);
  entry->name = compactAt(arguments, form.at.owner);
  setDoc(*entry, docOf(arguments, form));
  append(catalogue.objects, std::move(entry), where);
  return true;
}

bool readCallback(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                  const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  auto entry = std::make_unique<CallbackEntry>();
  entry->owner = ownerOf(arguments, form, compactAt);
  entry->name = normalizedAt(arguments, form.at.name);
  entry->returnType = normalizedAt(arguments, form.at.returnType);
  setSignature(*entry, arguments, form);
  append(form.shape.owned ? scan.pendingCallbacks : catalogue.globalCallbacks, std::move(entry), where);
  return true;
}

bool readField(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
               const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  std::unique_ptr<FieldEntry> field = fieldOf(catalogue, arguments, form, where, scope);
  if (field == nullptr) {
    return true;
  }
  // The optional arguments up to the first string literal are the element
  // count and the enumeration table; an empty one leaves its default.
  std::size_t i = form.at.optional;
  for (; i < arguments.size() && !startsWithStringLiteral(arguments[i]); ++i) {
    std::string text = compactAt(arguments, i);
    if (text.empty()) {
      continue;
    }
    if (i == form.at.elementCount) {
      field->elementCount = std::move(text);
    } else if (i == form.at.enumTable) {
      field->enumTable = std::move(text);
    }
  }
  appendField(scan, std::move(field), docAt(arguments, i), scope, where);
  return true;
}

bool readAccessedField(Catalogue& catalogue, ScanState& scan, const DeclarationArguments& arguments,
                       const DeclarationForm& form, SourceLocation where, FileScope& scope) {
  if (!has(arguments, form.at.name)) {
    return false;
  }
  std::unique_ptr<FieldEntry> field = fieldOf(catalogue, arguments, form, where, scope);
  if (field == nullptr) {
    return true;
  }
  // Among the optional arguments, the first integer literal is the element
  // count and the first string literal the doc.
  bool counted = false;
  bool documented = false;
  std::string doc;
  for (std::size_t i = form.at.optional; i < arguments.size(); ++i) {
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
  if (!has(arguments, form.at.name)) {
    return false;
  }
  if (!startsWithStringLiteral(arguments[form.at.name])) {
    addNameNotLiteral(catalogue, form.shape.constant ? "constant" : "variable", where);
    return true;
  }
  auto entry = std::make_unique<VariableEntry>();
  entry->name = unquotedAt(arguments, form.at.name);
  entry->fileName = variableFileName(entry->name);
  entry->type = compactAt(arguments, form.at.type);
  entry->internalName = compactAt(arguments, form.at.internalName);
  std::string_view doc = docArgumentOf(arguments, form);
  if (startsWithStringLiteral(doc)) {
    setDoc(*entry, decodedLiterals(doc));
  }
  if (form.shape.constant) {
    detailsOf(*entry).isConstant = true;
  }
  append(catalogue.variables, std::move(entry), where);
  return true;
}

bool readClassDescription(Catalogue&, ScanState& scan, const DeclarationArguments& arguments,
                          const DeclarationForm& form, SourceLocation where, FileScope&) {
  if (!has(arguments, form.at.owner)) {
    return false;
  }
  auto entry = std::make_unique<ClassDescription>();
  entry->owner = compactAt(arguments, form.at.owner);
  entry->doc = docOf(arguments, form);
  append(scan.pendingDescriptions, std::move(entry), where);
  return true;
}

bool readGroupStart(Catalogue&, ScanState&, const DeclarationArguments& arguments,
                    const DeclarationForm& form, SourceLocation, FileScope& scope) {
  scope.group = docAt(arguments, form.at.name);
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
  return blanksThen(line, i, "#") && identifierAt(line, i, directive) &&
         (directive == "define" || directive == "undef") && i < line.size() && isBlank(line[i]);
}

void readDirective(std::string_view line, FileScope& scope) {
  std::size_t i = 0;
  std::string_view directive;
  std::string_view name;
  if (!blanksThen(line, i, "#") || !identifierAt(line, i, directive) ||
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
  if (!blanksThen(line, i, "(") || !identifierAt(line, i, parameter) || !blanksThen(line, i, ")") ||
      !identifierAt(line, i, offset) || offset != "Offset" || !blanksThen(line, i, "(") ||
      !identifierAt(line, i, member) || member != parameter || !blanksThen(line, i, ",") ||
      !identifierAt(line, i, owner) || !blanksThen(line, i, ")")) {
    return;
  }
  if (!normalized(line.substr(i)).empty()) {
    return;
  }
  macros.emplace_back(std::string(name), std::string(owner));
}
