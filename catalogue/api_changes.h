// What changed in the console API between an earlier catalogue and the
// run's own: the entries added, removed and changed, each list in the
// order of its kind, then its class's name, then its name.
#pragma once

#include <string>
#include <vector>

// One compared member whose value differs: its values as the catalogues
// write them (JSON texts) and as a reader reads them (a text without its
// quotes, a parameter list as a signature writes it).
struct ApiMemberChange {
  std::string member;   // "returnType", "parameters", ...
  std::string oldJson;  // the JSON value in the earlier catalogue
  std::string newJson;  // the JSON value in this run's
  std::string oldText;  // what the reference site shows of each
  std::string newText;
};

// One entry of the report.
struct ApiChangeEntry {
  std::string kind;  // "object", "datablock", "event", "function", "method", "callback", "field",
                     // "variable" or "enum"
  std::string name;
  bool isMember = false;   // a field, method or callback of a class
  std::string className;   // the member's class; empty for the others
  std::string sourceJson;  // the record's "source" as JSON: the new record's, the old one's when removed
  std::string sourceText;  // the same as "file:line", empty when the record names none
  std::vector<ApiMemberChange> changes;  // in the order of the kind's compared members; changed entries only
};

// The comparison's outcome.
struct ApiChanges {
  std::string comparedWith;  // the path as the configuration gave it
  // The generator and root of each catalogue, as JSON values ("null" where the earlier one has none).
  std::string oldGeneratorJson;
  std::string oldRootJson;
  std::string newGeneratorJson;
  std::string newRootJson;
  std::vector<ApiChangeEntry> added;
  std::vector<ApiChangeEntry> removed;
  std::vector<ApiChangeEntry> changed;
};
