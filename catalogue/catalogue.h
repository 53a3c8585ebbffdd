// The Catalogue: the records of every declaration found and the run's diagnostics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/api_changes.h"
#include "catalogue/diagnostics.h"
#include "catalogue/entries.h"
#include "catalogue/entry_list.h"

// Plain data shared by the whole run: the scanner appends records, member
// resolution moves members to their classes, every step adds diagnostics
// and the writers only read.
class Catalogue {
 public:
  // The file name of `location` (relative to the scan root, "/" between
  // its parts), or an empty text when it has none.
  const std::string& fileOf(const SourceLocation& location) const {
    static const std::string kNone;
    return location.file < sourceFiles.size() ? sourceFiles[location.file] : kNone;
  }

  // A diagnostic about the record `name` read at `location` in the tree.
  Diagnostic diagnosticAt(DiagnosticCode code, std::string name, std::string message,
                          const SourceLocation& location) const {
    return Diagnostic{
        code,         std::move(name), std::move(message), DiagnosticOrigin::SourceTree, fileOf(location),
        location.line};
  }

  // What the comparison found, once it was made and succeeded; null otherwise.
  std::unique_ptr<const ApiChanges> changes;

  // The scan root: the current directory as the system reported it when the
  // walk started, without a trailing separator; empty before the walk.
  std::string scanRoot;
  // The files the scan read declarations from, relative to the scan root.
  std::vector<std::string> sourceFiles;
  EntryList<FunctionEntry> functions;
  EntryList<ObjectEntry> objects;
  EntryList<DatablockEntry> datablocks;
  EntryList<EventEntry> events;
  EntryList<VariableEntry> variables;
  // The callbacks that belong to no class.
  EntryList<CallbackEntry> globalCallbacks;
  // The members whose owner names no class, kept in discovery order.
  EntryList<FieldEntry> unattachedFields;
  EntryList<MethodEntry> unattachedMethods;
  EntryList<CallbackEntry> unattachedCallbacks;
  // The function groups, each once, in the order their names were first met.
  std::vector<FunctionGroup> functionGroups;
  // With the newer forms read: the enumerations.
  std::vector<EnumEntry> enums;
  std::vector<Diagnostic> diagnostics;
};
