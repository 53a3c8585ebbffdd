// Helpers that build Catalogue contents and read them back, for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"
#include "catalogue/run_settings.h"
#include "catalogue/scan_state.h"

// The names of a list's entries, in list order.
template <typename Entry>
std::vector<std::string> namesOf(const EntryList<Entry>& list) {
  std::vector<std::string> names;
  // The entries are chained through their own next pointers, so an empty list has a null head and
  // gives an empty vector. Duplicate names are kept, which lets a test check both order and
  // repetition.
  for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
    names.push_back(entry->name);
  }
  return names;
}

// Line `line` of the catalogue's source file number `file`.
inline SourceLocation sourceAt(uint32_t file, uint32_t line) { return SourceLocation{file, line}; }

// Records with the texts given and the other fields at their defaults.
inline std::unique_ptr<FunctionEntry> makeFunction(const std::string& name,
                                                   const std::string& returnType = "void",
                                                   const std::string& usage = "") {
  // The argument bounds are not parameters here; a test that needs them sets minArgs and maxArgs
  // on the returned entry before handing it over.
  auto entry = std::make_unique<FunctionEntry>();
  entry->name = name;
  entry->returnType = returnType;
  entry->usage = usage;
  return entry;
}

// `count` functions alike (spin, returning void, one argument, usage "u"),
// appended to the catalogue: a list as long as a test needs it.
inline void appendSpinFunctions(Catalogue& catalogue, int count) {
  for (int i = 0; i < count; ++i) {
    auto entry = makeFunction("spin", "void", "\"u\"");
    entry->minArgs = 1;
    entry->maxArgs = 1;
    catalogue.functions.append(std::move(entry));
  }
}

// All six parameters are strings, the element count included, so swapped arguments still compile.
// The owner comes last here, although recordTexts prints it fourth, before the element count.
inline std::unique_ptr<FieldEntry> makeField(const std::string& name, const std::string& type,
                                             const std::string& internalName,
                                             const std::string& elementCount = "1",
                                             const std::string& enumTable = "none",
                                             const std::string& owner = "") {
  auto entry = std::make_unique<FieldEntry>();
  entry->name = name;
  entry->type = type;
  entry->internalName = internalName;
  entry->elementCount = elementCount;
  entry->enumTable = enumTable;
  entry->owner = owner;
  return entry;
}

// Both argument bounds must be given, and they are stored without a check that minArgs is no
// greater than maxArgs. The owner is the last parameter here but the first value in the text that
// recordTexts makes.
inline std::unique_ptr<MethodEntry> makeMethod(const std::string& name, const std::string& returnType,
                                               int32_t minArgs, int32_t maxArgs, const std::string& usage,
                                               const std::string& owner = "") {
  auto entry = std::make_unique<MethodEntry>();
  entry->name = name;
  entry->returnType = returnType;
  entry->minArgs = minArgs;
  entry->maxArgs = maxArgs;
  entry->usage = usage;
  entry->owner = owner;
  return entry;
}

// The kind goes to the entry's constructor, while the name is assigned afterwards.
inline std::unique_ptr<ObjectEntry> makeObject(const std::string& name,
                                               ObjectKind kind = ObjectKind::CONOBJECT) {
  auto entry = std::make_unique<ObjectEntry>(kind);
  entry->name = name;
  return entry;
}

inline std::unique_ptr<DatablockEntry> makeDatablock(const std::string& name) {
  auto entry = std::make_unique<DatablockEntry>();
  entry->name = name;
  return entry;
}

// As with objects, the kind is fixed at construction; a caller that names none gets a ServerEvent.
inline std::unique_ptr<EventEntry> makeEvent(const std::string& name,
                                             EventKind kind = EventKind::ServerEvent) {
  auto entry = std::make_unique<EventEntry>(kind);
  entry->name = name;
  return entry;
}

// The file name is required and comes second, before the optional type and internal name. All four
// are strings, so only their order tells them apart.
inline std::unique_ptr<VariableEntry> makeVariable(const std::string& name, const std::string& fileName,
                                                   const std::string& type = "",
                                                   const std::string& internalName = "") {
  auto entry = std::make_unique<VariableEntry>();
  entry->name = name;
  entry->fileName = fileName;
  entry->type = type;
  entry->internalName = internalName;
  return entry;
}

// The new entry is handed to the catalogue's list as a unique_ptr, so the caller keeps no pointer
// to it. A test that needs a usage text calls makeFunction and appends the result itself.
inline void addFunction(Catalogue& catalogue, const std::string& name,
                        const std::string& returnType = "void") {
  catalogue.functions.append(makeFunction(name, returnType));
}

inline void addObject(Catalogue& catalogue, const std::string& name,
                      ObjectKind kind = ObjectKind::CONOBJECT) {
  catalogue.objects.append(makeObject(name, kind));
}

inline void addDatablock(Catalogue& catalogue, const std::string& name) {
  catalogue.datablocks.append(makeDatablock(name));
}

inline void addEvent(Catalogue& catalogue, const std::string& name, EventKind kind = EventKind::ServerEvent) {
  catalogue.events.append(makeEvent(name, kind));
}

// Type and internal name stay empty; a test that needs them appends the result of makeVariable
// instead.
inline void addVariable(Catalogue& catalogue, const std::string& name, const std::string& fileName) {
  catalogue.variables.append(makeVariable(name, fileName));
}

// A record's details as " [form KEYWORD; static; (TYPE NAME = DEFAULT, ...);
// doc "DOC"; group GROUP]", each part only when it is there; the empty text
// for a record without details.
inline std::string detailsText(const std::unique_ptr<EntryDetails>& details) {
  if (details == nullptr) {
    return "";
  }
  std::vector<std::string> parts;
  if (!details->form.empty()) {
    parts.push_back("form " + std::string(details->form));
  }
  if (details->isStatic) {
    parts.push_back("static");
  }
  if (details->hasParameters) {
    std::string list = "(";
    for (const Parameter& parameter : details->parameters) {
      list += (list.size() > 1 ? ", " : "") + parameter.type;
      list += parameter.name.empty() ? "" : " " + parameter.name;
      list += parameter.hasDefault ? " = " + parameter.defaultValue : "";
    }
    parts.push_back(list + ")");
  }
  if (details->hasArguments) {
    parts.push_back("arguments " + details->arguments);
  }
  if (!details->doc.empty()) {
    parts.push_back("doc \"" + details->doc + "\"");
  }
  if (!details->group.empty()) {
    parts.push_back("group " + details->group);
  }
  if (details->isConstant) {
    parts.push_back("constant");
  }
  std::string text = " [";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    text += (i > 0 ? "; " : "") + parts[i];
  }
  return text + "]";
}

// Every record in the Catalogue and the members `scan` holds back, one text per record, fields in this order:
//   function name|returnType|minArgs|maxArgs|usage
//   object KIND|name            datablock name            event KIND|name
//   field name|type|internalName|owner|elementCount|enumTable
//   method owner|name|returnType|minArgs|maxArgs|usage
//   variable name|fileName|type|internalName
//   callback owner|name|returnType (a global one without its owner)
//   description owner (the pending class descriptions)
// each followed by its detailsText.
inline std::vector<std::string> recordTexts(const Catalogue& catalogue, const ScanState& scan) {
  std::vector<std::string> out;
  for (const FunctionEntry* e = catalogue.functions.head(); e != nullptr; e = e->next) {
    out.push_back("function " + e->name + "|" + e->returnType + "|" + std::to_string(e->minArgs) + "|" +
                  std::to_string(e->maxArgs) + "|" + e->usage + detailsText(e->details));
  }
  for (const ObjectEntry* e = catalogue.objects.head(); e != nullptr; e = e->next) {
    out.push_back("object " + std::string(kindRow(e->kind).name) + "|" + e->name + detailsText(e->details));
  }
  for (const DatablockEntry* e = catalogue.datablocks.head(); e != nullptr; e = e->next) {
    out.push_back("datablock " + e->name + detailsText(e->details));
  }
  for (const EventEntry* e = catalogue.events.head(); e != nullptr; e = e->next) {
    out.push_back("event " + std::string(kindRow(e->kind).name) + "|" + e->name + detailsText(e->details));
  }
  for (const FieldEntry* e = scan.pendingFields.head(); e != nullptr; e = e->next) {
    out.push_back("field " + e->name + "|" + e->type + "|" + e->internalName + "|" + e->owner + "|" +
                  e->elementCount + "|" + e->enumTable + detailsText(e->details));
  }
  for (const MethodEntry* e = scan.pendingMethods.head(); e != nullptr; e = e->next) {
    out.push_back("method " + e->owner + "|" + e->name + "|" + e->returnType + "|" +
                  std::to_string(e->minArgs) + "|" + std::to_string(e->maxArgs) + "|" + e->usage +
                  detailsText(e->details));
  }
  for (const VariableEntry* e = catalogue.variables.head(); e != nullptr; e = e->next) {
    out.push_back("variable " + e->name + "|" + e->fileName + "|" + e->type + "|" + e->internalName +
                  detailsText(e->details));
  }
  for (const CallbackEntry* e = scan.pendingCallbacks.head(); e != nullptr; e = e->next) {
    out.push_back("callback " + e->owner + "|" + e->name + "|" + e->returnType + detailsText(e->details));
  }
  for (const CallbackEntry* e = catalogue.globalCallbacks.head(); e != nullptr; e = e->next) {
    out.push_back("callback " + e->name + "|" + e->returnType + detailsText(e->details));
  }
  for (const ClassDescription* e = scan.pendingDescriptions.head(); e != nullptr; e = e->next) {
    out.push_back("description " + e->owner + " [doc \"" + e->doc + "\"]");
  }
  return out;
}

// Details as a documented form (ConsoleFunctionWithDocs, ConsoleMethodWithDocs,
// ConsoleStaticMethodWithDocs) makes them: its keyword, the comment block's
// doc (may be empty) and its argument list as written; static for the
// static form. `form` must outlive the details (a literal).
inline std::unique_ptr<EntryDetails> documentedDetails(std::string_view form, const std::string& doc,
                                                       const std::string& arguments) {
  auto details = std::make_unique<EntryDetails>();
  details->form = form;
  details->doc = doc;
  details->arguments = arguments;
  details->hasArguments = true;
  details->isStatic = form == "ConsoleStaticMethodWithDocs";
  return details;
}

// Details of a classic record whose usage is read as its doc: the doc alone.
inline std::unique_ptr<EntryDetails> docDetails(const std::string& doc) {
  auto details = std::make_unique<EntryDetails>();
  details->doc = doc;
  return details;
}

// Details of a variable declared with Con::addConstant, with its doc.
inline std::unique_ptr<EntryDetails> constantDetails(const std::string& doc = "") {
  auto details = docDetails(doc);
  details->isConstant = true;
  return details;
}

// The catalogue of the documented forms that the fixture
// tests/export/documented-forms.json describes (the schema test validates
// that file): documented functions in function groups, a classic function
// and method whose usage is their doc, a documented method and a static
// one, constants beside a plain variable, and two function groups.
inline void fillDocumentedFormsCatalogue(Catalogue& catalogue, RunSettings& settings) {
  settings.newerForms = true;
  catalogue.scanRoot = "/home/u/engine";
  catalogue.sourceFiles = {"engine/console.cc", "engine/popups.cc", "engine/scene.cc", "engine/math.cc"};

  auto echoAll = makeFunction("echoAll", "ConsoleString", "Echoes its arguments.");
  echoAll->maxArgs = 0;
  echoAll->source = sourceAt(0, 12);
  echoAll->details =
      documentedDetails("ConsoleFunctionWithDocs", "Echoes its arguments.\n@param args what to echo",
                        "( funcName, [args ... ]?)");
  echoAll->details->group = "Console";
  catalogue.functions.append(std::move(echoAll));
  auto listAll = makeFunction("listAll", "ConsoleVoid", "");
  listAll->minArgs = 1;
  listAll->maxArgs = 1;
  listAll->source = sourceAt(0, 20);
  listAll->details = documentedDetails("ConsoleFunctionWithDocs", "", "()");
  listAll->details->group = "Console";
  catalogue.functions.append(std::move(listAll));
  auto addPopup =
      makeFunction("addPopup", "void", "\"(stringname,intidNum,intscheme=0)Addsanewpopupmenucontrol\\n\"");
  addPopup->minArgs = 4;
  addPopup->maxArgs = 5;
  addPopup->source = sourceAt(1, 3);
  addPopup->details = docDetails("(string name, int idNum, int scheme=0) Adds a new popup menu control\n");
  addPopup->details->group = "Popups";
  catalogue.functions.append(std::move(addPopup));

  auto scene = makeObject("SceneObject");
  scene->source = sourceAt(2, 1);
  auto addToScene =
      makeMethod("addToScene", "ConsoleVoid", 3, 3, "Adds the object to a scene.", "SceneObject");
  addToScene->source = sourceAt(2, 8);
  addToScene->details = documentedDetails(
      "ConsoleMethodWithDocs", "Adds the object to a scene.\n@param scene The scene.", "(Scene scene)");
  scene->appendMethod(std::move(addToScene));
  auto create = makeMethod("create", "ConsoleString", 2, 2, "", "SceneObject");
  create->source = sourceAt(2, 15);
  create->details = documentedDetails("ConsoleStaticMethodWithDocs", "", "()");
  scene->appendMethod(std::move(create));
  auto position =
      makeMethod("getPosition", "const char*", 2, 2, "\"()Thepositionoftheobject.\"", "SceneObject");
  position->source = sourceAt(2, 20);
  position->details = docDetails("() The position of the object.");
  scene->appendMethod(std::move(position));
  catalogue.objects.append(std::move(scene));

  auto pi = makeVariable("$Pi", "$Pi", "TypeF32", "&gPi");
  pi->source = sourceAt(3, 5);
  pi->details = constantDetails("The ratio of a circle's circumference to its diameter.");
  catalogue.variables.append(std::move(pi));
  auto mask =
      makeVariable("$TypeMasks::StaticObjectType", "$TypeMasks__StaticObjectType", "TypeS32", "&gStaticMask");
  mask->source = sourceAt(3, 6);
  mask->details = constantDetails();
  catalogue.variables.append(std::move(mask));
  auto rate = makeVariable("$rate", "$rate", "TypeF32", "&gRate");
  rate->source = sourceAt(3, 7);
  catalogue.variables.append(std::move(rate));

  catalogue.functionGroups.push_back(
      FunctionGroup{"Console", "Functions of the console.\n@see echoAll", sourceAt(0, 10)});
  catalogue.functionGroups.push_back(FunctionGroup{"Popups", "", sourceAt(1, 1)});
}
