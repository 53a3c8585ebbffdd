// Helpers that build Catalogue contents and read them back, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

// The names of a list's entries, in list order.
template <typename Entry>
std::vector<std::string> namesOf(const EntryList<Entry>& list) {
  std::vector<std::string> names;
  for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
    names.push_back(entry->name);
  }
  return names;
}

inline void addFunction(Catalogue& catalogue, const std::string& name,
                        const std::string& returnType = "void") {
  auto entry = std::make_unique<FunctionEntry>();
  entry->name = name;
  entry->returnType = returnType;
  catalogue.functions.append(std::move(entry));
}

inline void addObject(Catalogue& catalogue, const std::string& name,
                      ObjectKind kind = ObjectKind::CONOBJECT) {
  auto entry = std::make_unique<ObjectEntry>(kind);
  entry->name = name;
  catalogue.objects.append(std::move(entry));
}

inline void addDatablock(Catalogue& catalogue, const std::string& name) {
  auto entry = std::make_unique<DatablockEntry>();
  entry->name = name;
  catalogue.datablocks.append(std::move(entry));
}

inline void addEvent(Catalogue& catalogue, const std::string& name, EventKind kind = EventKind::ServerEvent) {
  auto entry = std::make_unique<EventEntry>(kind);
  entry->name = name;
  catalogue.events.append(std::move(entry));
}

inline void addVariable(Catalogue& catalogue, const std::string& name, const std::string& fileName) {
  auto entry = std::make_unique<VariableEntry>();
  entry->name = name;
  entry->fileName = fileName;
  catalogue.variables.append(std::move(entry));
}
