// The Catalogue: the run's settings and the lists of every declaration found.
#pragma once

#include <string>

#include "catalogue/entries.h"
#include "catalogue/entry_list.h"

// Plain data shared by the whole run: the driver fills the settings, the
// scanner appends records, member resolution moves members to their classes
// and the writers only read.
class Catalogue {
 public:
  bool doHTML = true;
  bool doTXT = false;
  std::string sourceDir;
  std::string docDir;  // empty while no DOCDIR was given
  EntryList<FunctionEntry> functions;
  EntryList<ObjectEntry> objects;
  EntryList<DatablockEntry> datablocks;
  EntryList<EventEntry> events;
  EntryList<FieldEntry> pendingFields;
  EntryList<MethodEntry> pendingMethods;
  EntryList<VariableEntry> variables;
};
