// The records of every documented entry: functions, classes, events,
// variables, and the fields and methods that classes expose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/doc_text.h"
#include "catalogue/entry_list.h"

// Where a declaration was read: the index of its file in the catalogue's
// source file table, and its line, one plus the number of line feeds before
// it in that file. A record made elsewhere than by the scan has no file.
struct SourceLocation {
  static constexpr uint32_t kNoFile = UINT32_MAX;
  uint32_t file = kNoFile;
  uint32_t line = 0;
};

// STATIC: a static class, which holds static methods only.
enum class ObjectKind { CONOBJECT = 0, NETOBJECT = 1, STATIC = 2 };

enum class EventKind { ClientEvent = 0, NetEvent = 1, ServerEvent = 2 };

// One parameter of a newer form's signature: `const char* message = ""`
// has the type "const char*", the name "message" and the default "\"\"".
struct Parameter {
  std::string type;          // blanks, line ends and comments each one space
  std::string name;          // empty where the parameter names none (`S32`)
  std::string defaultValue;  // as written, when hasDefault
  bool hasDefault = false;
};

// What the newer forms tell of a record beyond the members every record has. A
// record has details only when something of this is known, so records of
// the classic forms carry a null pointer and nothing more.
struct EntryDetails {
  // The description, decoded from its string literals; it may hold any
  // byte, NUL and invalid UTF-8 included. Empty when none was given.
  std::string doc;
  // The keyword of the newer form that declared a function, method or
  // callback; empty for the other records.
  std::string_view form;
  // A function's, method's or callback's parameters, in order. A variadic
  // form declares none (hasParameters false); `()` and `(void)` declare an
  // empty list.
  std::vector<Parameter> parameters;
  bool hasParameters = false;
  bool isStatic = false;  // a static method
  // A field's group (addGroup/endGroup), or a function's function group
  // (ConsoleFunctionGroupBegin/End); empty outside one.
  std::string group;
  // The argument list a documented form writes as text, each run of blanks
  // and line ends one space (`(Scene scene)`); only when hasArguments.
  std::string arguments;
  bool hasArguments = false;
  bool isConstant = false;  // a variable declared with Con::addConstant
  // A class's parent: the first base of the first class head of its name,
  // or the type its `typedef X Parent;` names; empty when none is known.
  std::string parent;
};

// The doc of a record's details, or the empty text.
template <typename Entry>
std::string_view docOf(const Entry& entry) {
  return entry.details == nullptr ? std::string_view() : std::string_view(entry.details->doc);
}

// A console function, from ConsoleFunction or the function form of
// Con::addCommand.
struct FunctionEntry {
  std::string name;
  std::string usage;
  std::string returnType;
  int32_t maxArgs = 2;
  int32_t minArgs = 2;
  SourceLocation source;
  std::unique_ptr<EntryDetails> details;  // doc, parameters, form
  FunctionEntry* next = nullptr;
};

// A field of a class, from addField; waits in the pending list until member
// resolution moves it to its class.
struct FieldEntry {
  std::string name;
  std::string type;
  std::string internalName;
  std::string owner;
  std::string enumTable = "none";
  std::string elementCount = "1";
  SourceLocation source;
  std::unique_ptr<EntryDetails> details;  // doc, group
  FieldEntry* next = nullptr;
};

// A method of a class, from ConsoleMethod or the method form of
// Con::addCommand; waits in the pending list like a field.
struct MethodEntry {
  std::string name;
  std::string owner;
  std::string returnType;
  int32_t minArgs = 2;
  int32_t maxArgs = 2;
  std::string usage;
  SourceLocation source;
  std::unique_ptr<EntryDetails> details;  // doc, parameters, form, static
  MethodEntry* next = nullptr;
};

// A script callback: a method the engine calls and a script implements.
// One of a class waits in the pending list like a method; a global one
// (empty owner) goes to the catalogue's global callbacks.
struct CallbackEntry {
  std::string name;
  std::string owner;
  std::string returnType;
  SourceLocation source;
  std::unique_ptr<EntryDetails> details;  // doc, parameters, form
  CallbackEntry* next = nullptr;
};

// The description ConsoleDocClass gives a class: waits in the pending list
// until member resolution hands it to the class named `owner`.
struct ClassDescription {
  std::string owner;
  std::string doc;
  SourceLocation source;
  ClassDescription* next = nullptr;
};

// A group of console functions: ConsoleFunctionGroupBegin(name, doc) up to
// its end in the same file. Listed once, where its name was first met.
struct FunctionGroup {
  std::string name;
  std::string doc;  // decoded like every doc; may be empty
  SourceLocation source;
};

// A class head of the source: `class Name : public Base {` or `struct
// Name`, over one or more lines. `parent` is the first base, or what a
// `typedef X Parent;` after the head (and before the next head of its file)
// names; empty when neither gives one.
struct ClassHead {
  std::string name;
  std::string parent;
  SourceLocation source;
  bool parentFromTypedef = false;  // a typedef has named the parent already
};

// One value of an enumeration: `{ CppValue, "name", "doc" }`.
struct EnumValue {
  std::string name;   // the script name, decoded from its literals
  std::string value;  // the C++ value as written, each run of blanks one space
  std::string doc;    // decoded like every doc; only when hasDoc
  bool hasDoc = false;
};

// An enumeration (ImplementEnumType) or a bitfield (ImplementBitfieldType),
// with its values in the order written.
struct EnumEntry {
  std::string name;
  std::string doc;
  bool bitfield = false;
  std::vector<EnumValue> values;
  SourceLocation source;
};

// A console object class, with the fields and methods attached to it.
struct ObjectEntry {
  explicit ObjectEntry(ObjectKind objectKind) : kind(objectKind) {}
  void appendField(std::unique_ptr<FieldEntry> field) { fields.append(std::move(field)); }
  void appendMethod(std::unique_ptr<MethodEntry> method) { methods.append(std::move(method)); }
  void appendCallback(std::unique_ptr<CallbackEntry> callback) { callbacks.append(std::move(callback)); }

  std::string name;
  ObjectKind kind;
  SourceLocation source;
  EntryList<FieldEntry> fields;
  EntryList<MethodEntry> methods;
  EntryList<CallbackEntry> callbacks;
  std::unique_ptr<EntryDetails> details;  // doc: the class description
  ObjectEntry* next = nullptr;
};

// A datablock class. Methods attached to it are kept but never shown.
struct DatablockEntry {
  void appendField(std::unique_ptr<FieldEntry> field) { fields.append(std::move(field)); }
  void appendMethod(std::unique_ptr<MethodEntry> method) { methods.append(std::move(method)); }
  void appendCallback(std::unique_ptr<CallbackEntry> callback) { callbacks.append(std::move(callback)); }

  std::string name;
  SourceLocation source;
  DatablockEntry* next = nullptr;
  EntryList<FieldEntry> fields;
  EntryList<MethodEntry> methods;
  EntryList<CallbackEntry> callbacks;
  std::unique_ptr<EntryDetails> details;  // doc: the class description
};

// A console event class; events never receive members, only a description.
struct EventEntry {
  explicit EventEntry(EventKind eventKind) : kind(eventKind) {}

  std::string name;
  EventKind kind;
  SourceLocation source;
  std::unique_ptr<EntryDetails> details;  // doc: the class description
  EventEntry* next = nullptr;
};

// A console variable. `fileName` is `name` with every ':' made '_'.
struct VariableEntry {
  std::string fileName;
  std::string name;
  std::string internalName;
  std::string type;
  SourceLocation source;
  std::unique_ptr<EntryDetails> details;  // doc
  VariableEntry* next = nullptr;
};
