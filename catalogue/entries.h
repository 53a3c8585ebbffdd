// The records of every documented entry: functions, classes, events,
// variables, and the fields and methods that classes expose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "catalogue/entry_list.h"

// Where a declaration was read: the index of its file in the catalogue's
// source file table, and its line, one plus the number of line feeds before
// it in that file. A record made elsewhere than by the scan has no file.
struct SourceLocation {
  static constexpr uint32_t kNoFile = UINT32_MAX;
  uint32_t file = kNoFile;
  uint32_t line = 0;
};

enum class ObjectKind { CONOBJECT = 0, NETOBJECT = 1 };

enum class EventKind { ClientEvent = 0, NetEvent = 1, ServerEvent = 2 };

// A console function, from ConsoleFunction or the function form of
// Con::addCommand.
struct FunctionEntry {
  std::string name;
  std::string usage;
  std::string returnType;
  int32_t maxArgs = 2;
  int32_t minArgs = 2;
  SourceLocation source;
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
  MethodEntry* next = nullptr;
};

// A console object class, with the fields and methods attached to it.
struct ObjectEntry {
  explicit ObjectEntry(ObjectKind objectKind) : kind(objectKind) {}
  void appendField(std::unique_ptr<FieldEntry> field) { fields.append(std::move(field)); }
  void appendMethod(std::unique_ptr<MethodEntry> method) { methods.append(std::move(method)); }

  std::string name;
  ObjectKind kind;
  SourceLocation source;
  EntryList<FieldEntry> fields;
  EntryList<MethodEntry> methods;
  ObjectEntry* next = nullptr;
};

// A datablock class. Methods attached to it are kept but never shown.
struct DatablockEntry {
  void appendField(std::unique_ptr<FieldEntry> field) { fields.append(std::move(field)); }
  void appendMethod(std::unique_ptr<MethodEntry> method) { methods.append(std::move(method)); }

  std::string name;
  SourceLocation source;
  DatablockEntry* next = nullptr;
  EntryList<FieldEntry> fields;
  EntryList<MethodEntry> methods;
};

// A console event class; events never receive members.
struct EventEntry {
  explicit EventEntry(EventKind eventKind) : kind(eventKind) {}

  std::string name;
  EventKind kind;
  SourceLocation source;
  EventEntry* next = nullptr;
};

// A console variable. `fileName` is `name` with every ':' made '_'.
struct VariableEntry {
  std::string fileName;
  std::string name;
  std::string internalName;
  std::string type;
  SourceLocation source;
  VariableEntry* next = nullptr;
};
