// The Catalogue: the run's settings and the lists of every declaration found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/api_changes.h"
#include "catalogue/diagnostics.h"
#include "catalogue/entries.h"
#include "catalogue/entry_list.h"

// Plain data shared by the whole run: the driver fills the settings, the
// scanner appends records, member resolution moves members to their classes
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

  bool doHTML = true;
  bool doTXT = false;
  bool doJSON = false;
  bool doTags = false;
  bool doSite = false;
  bool warnings = true;  // diagnostics on standard error
  bool warningsAsErrors = false;
  bool newerForms = false;  // read the engine's newer binding forms too
  std::string sourceDir;
  std::string docDir;      // empty while no DOCDIR was given
  std::string sourceLink;  // empty while no SourceLink was given
  std::string siteTitle;   // the reference site's name; empty while no SiteTitle was given

  // An earlier catalogue.json to compare with; empty while no CompareWith was given.
  std::string compareWith;
  // Removals and changes that the comparison found fail the run.
  bool changesAsErrors = false;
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
  EntryList<FieldEntry> pendingFields;
  EntryList<MethodEntry> pendingMethods;
  EntryList<VariableEntry> variables;
  // Callbacks of classes until member resolution, and the global ones.
  EntryList<CallbackEntry> pendingCallbacks;
  EntryList<CallbackEntry> globalCallbacks;
  // Class descriptions until member resolution hands them to their class.
  EntryList<ClassDescription> pendingDescriptions;
  // The members whose owner names no class, kept in discovery order.
  EntryList<FieldEntry> unattachedFields;
  EntryList<MethodEntry> unattachedMethods;
  EntryList<CallbackEntry> unattachedCallbacks;
  // The function groups, each once, in the order their names were first met.
  std::vector<FunctionGroup> functionGroups;
  // With the newer forms read: every class head, in scan order, and the
  // enumerations.
  std::vector<ClassHead> classHeads;
  std::vector<EnumEntry> enums;
  std::vector<Diagnostic> diagnostics;
  // While the newer forms are not read: how many lines of theirs the scan
  // met, and where the first stood.
  std::size_t unreadNewerForms = 0;
  SourceLocation firstUnreadNewerForm;
};
