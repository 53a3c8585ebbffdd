// The Catalogue: the run's settings, its source reader and the lists of
// every declaration found.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/entries.h"
#include "catalogue/entry_list.h"
#include "scanner/source_reader.h"

class Catalogue {
 public:
  // Prints "doHTML set to true" or "doHTML set to false", then stores it.
  void setDoHTML(bool value);
  // Prints "doTXT set to true" or "doTXT set to false", then stores it.
  void setDoTXT(bool value);
  // Normalises `path` (a trailing separator added when it has none, "/" and
  // "\" made the platform's separator), stores it, enters it and prints
  // "Setting Base Directory to " with it. Returns false when the directory
  // cannot be entered; the current directory then stays where it was.
  bool setSourceDir(std::string_view path);
  // Stores `path` unchanged; prints nothing, enters nothing.
  void setDocDir(std::string_view path);

  bool doHTML = true;
  bool doTXT = false;
  std::string sourceDir;
  std::string docDir;  // empty while no DOCDIR was given
  SourceReader sourceReader;
  EntryList<FunctionEntry> functions;
  EntryList<ObjectEntry> objects;
  EntryList<DatablockEntry> datablocks;
  EntryList<EventEntry> events;
  EntryList<FieldEntry> pendingFields;
  EntryList<MethodEntry> pendingMethods;
  EntryList<VariableEntry> variables;
};

// Gives `path` with both "/" and "\" made the platform's separator.
std::string withPlatformSeparators(std::string_view path);
