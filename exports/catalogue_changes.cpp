// The API comparison of two catalogue documents, parsed by rapidjson and
// compared member by member, so that whatever members the export writes are
// compared as the export writes them.
#include "exports/catalogue_changes.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <tuple>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"
#include "exports/catalogue_json.h"
#include "platform/file_io.h"

namespace {

using rapidjson::Value;

// The kinds of the report, in the order its lists give them.
enum class ChangeKind : std::uint8_t {
  Object,
  Datablock,
  Event,
  Function,
  Method,
  Callback,
  Field,
  Variable,
  Enum
};

// The members of each kind that make its API, in the order a change lists them.
constexpr std::string_view kCallMembers[] = {"returnType", "parameters", "arguments",
                                             "minArgs",    "maxArgs",    "static"};
constexpr std::string_view kCallbackMembers[] = {"returnType", "parameters"};
constexpr std::string_view kFieldMembers[] = {"type", "elementCount", "enumTable"};
constexpr std::string_view kVariableMembers[] = {"type", "constant"};
constexpr std::string_view kClassMembers[] = {"kind", "parent"};
// An enumeration's values are compared by their script names alone.
constexpr std::string_view kEnumValues = "values";
constexpr std::string_view kEnumMembers[] = {"bitfield", kEnumValues};

struct ComparedKind {
  std::string_view name;     // the report's "kind"
  std::string_view listKey;  // the catalogue's array of its records
  const std::string_view* members;
  std::size_t memberCount;
};

template <std::size_t N>
constexpr ComparedKind comparedKind(RecordKind kind, const std::string_view (&members)[N]) {
  return {kindRow(kind).name, kindRow(kind).jsonKey, members, N};
}

// One row per ChangeKind, in its order.
constexpr ComparedKind kComparedKinds[] = {
    comparedKind(RecordKind::Object, kClassMembers),
    comparedKind(RecordKind::Datablock, kClassMembers),
    comparedKind(RecordKind::Event, kClassMembers),
    comparedKind(RecordKind::Function, kCallMembers),
    comparedKind(RecordKind::Method, kCallMembers),
    comparedKind(RecordKind::Callback, kCallbackMembers),
    comparedKind(RecordKind::Field, kFieldMembers),
    comparedKind(RecordKind::Variable, kVariableMembers),
    {"enum", "enums", kEnumMembers, std::size(kEnumMembers)},
};

const ComparedKind& comparedKindOf(ChangeKind kind) { return kComparedKinds[static_cast<std::size_t>(kind)]; }

std::string_view textOf(const Value& value) { return {value.GetString(), value.GetStringLength()}; }

// The member `key` of `object`, or nullptr.
const Value* memberOf(const Value& object, std::string_view key) {
  const Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
  const auto found = object.FindMember(name);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

// The array `key` of `object`, or nullptr when it has none.
const Value* arrayOf(const Value& object, std::string_view key) {
  const Value* found = memberOf(object, key);
  return found != nullptr && found->IsArray() ? found : nullptr;
}

// Who a record is, and the record.
struct Identity {
  ChangeKind kind;
  bool isMember;
  std::string_view owner;  // a member's class
  std::string_view name;
  const Value* record;
  // The first eight bytes of the name, the first as the highest (zeros
  // after a shorter name): comparing them as numbers orders names as their
  // bytes do, as far as they go, without reading the names themselves.
  std::uint64_t namePrefix;
  std::uint32_t order;  // the record's place in its document
};

std::uint64_t prefixOf(std::string_view name) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = prefix << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  }
  return prefix;
}

// The report's order: kind, then class, then name, by bytes. The members
// of one class share their class's name, and most names differ in their
// first eight bytes, so that most comparisons read no text. Negative when `a`
// goes first, zero for one identity, positive when `b` does.
int compareIdentities(const Identity& a, const Identity& b) {
  if (a.kind != b.kind || a.isMember != b.isMember) {
    return std::tie(a.kind, a.isMember) < std::tie(b.kind, b.isMember) ? -1 : 1;
  }
  if (a.owner.data() != b.owner.data() || a.owner.size() != b.owner.size()) {
    const int owner = a.owner.compare(b.owner);
    if (owner != 0) {
      return owner;
    }
  }
  if (a.namePrefix != b.namePrefix) {
    return a.namePrefix < b.namePrefix ? -1 : 1;
  }
  return a.name.compare(b.name);
}

// The report's order, and two records of one identity in their document's.
bool sortsBefore(const Identity& a, const Identity& b) {
  const int order = compareIdentities(a, b);
  return order != 0 ? order < 0 : a.order < b.order;
}

bool sameIdentity(const Identity& a, const Identity& b) { return compareIdentities(a, b) == 0; }

// One catalogue's records in the report's order, each identity once, and
// the names of its classes, sorted.
struct Side {
  std::vector<Identity> records;
  std::vector<std::string_view> classNames;

  bool hasClass(std::string_view name) const {
    return std::binary_search(classNames.begin(), classNames.end(), name);
  }
};

// The name of a record, which the export writes first; nullptr when it has
// no text of that name.
const Value* nameOf(const Value& record) {
  const auto first = record.MemberBegin();
  const Value* name = first != record.MemberEnd() && first->name.GetStringLength() == 4 &&
                              std::memcmp(first->name.GetString(), "name", 4) == 0
                          ? &first->value
                          : memberOf(record, "name");
  return name != nullptr && name->IsString() ? name : nullptr;
}

// Appends the named records of the list of `kind` in `holder`, numbering
// them in the document's order from `order` on.
void addRecords(const Value& holder, ChangeKind kind, bool isMember, std::string_view owner,
                std::uint32_t& order, std::vector<Identity>& into) {
  const Value* list = arrayOf(holder, comparedKindOf(kind).listKey);
  if (list == nullptr) {
    return;
  }
  for (const Value& record : list->GetArray()) {
    const Value* name = record.IsObject() ? nameOf(record) : nullptr;
    if (name != nullptr) {
      const std::string_view text = textOf(*name);
      into.push_back({kind, isMember, owner, text, &record, prefixOf(text), order++});
    }
  }
}

// Sorts `members`, which hold the members of one kind class by class in
// the document's order, into the report's order: the classes by name, and
// the members of each class name among themselves.
void sortMembers(std::vector<Identity>& members) {
  struct Run {
    std::size_t begin;
    std::size_t end;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < members.size();) {
    std::size_t end = i + 1;
    while (end < members.size() && members[end].owner.data() == members[i].owner.data()) {
      ++end;
    }
    runs.push_back({i, end});
    i = end;
  }
  std::sort(runs.begin(), runs.end(), [&members](const Run& a, const Run& b) {
    const int owner = members[a.begin].owner.compare(members[b.begin].owner);
    return owner != 0 ? owner < 0 : members[a.begin].order < members[b.begin].order;
  });
  std::vector<Identity> sorted;
  sorted.reserve(members.size());
  for (std::size_t r = 0; r < runs.size();) {
    const std::size_t first = sorted.size();
    std::size_t next = r;
    while (next < runs.size() && members[runs[next].begin].owner == members[runs[r].begin].owner) {
      sorted.insert(sorted.end(), members.begin() + runs[next].begin, members.begin() + runs[next].end);
      ++next;
    }
    std::sort(sorted.begin() + first, sorted.end(), sortsBefore);
    r = next;
  }
  members = std::move(sorted);
}

Side sideOf(const Value& document) {
  Side side;
  std::uint32_t order = 0;
  std::vector<Identity> classes;
  std::vector<Identity> methods;
  std::vector<Identity> memberCallbacks;
  std::vector<Identity> fields;
  for (ChangeKind kind : {ChangeKind::Object, ChangeKind::Datablock, ChangeKind::Event}) {
    const std::size_t first = classes.size();
    addRecords(document, kind, false, {}, order, classes);
    const std::size_t end = classes.size();
    for (std::size_t i = first; i < end; ++i) {
      const Identity& owner = classes[i];
      side.classNames.push_back(owner.name);
      addRecords(*owner.record, ChangeKind::Method, true, owner.name, order, methods);
      addRecords(*owner.record, ChangeKind::Callback, true, owner.name, order, memberCallbacks);
      addRecords(*owner.record, ChangeKind::Field, true, owner.name, order, fields);
    }
  }
  std::vector<Identity> functions;
  std::vector<Identity> globalCallbacks;
  std::vector<Identity> variables;
  std::vector<Identity> enums;
  addRecords(document, ChangeKind::Function, false, {}, order, functions);
  addRecords(document, ChangeKind::Callback, false, {}, order, globalCallbacks);
  addRecords(document, ChangeKind::Variable, false, {}, order, variables);
  addRecords(document, ChangeKind::Enum, false, {}, order, enums);
  // Each list sorted on its own and joined in the report's order; of two
  // records of one identity, the first in the document stays.
  for (std::vector<Identity>* list : {&classes, &functions, &globalCallbacks, &variables, &enums}) {
    std::sort(list->begin(), list->end(), sortsBefore);
  }
  for (std::vector<Identity>* list : {&methods, &memberCallbacks, &fields}) {
    sortMembers(*list);
  }
  side.records.reserve(order);
  for (std::vector<Identity>* list :
       {&classes, &functions, &methods, &globalCallbacks, &memberCallbacks, &fields, &variables, &enums}) {
    side.records.insert(side.records.end(), list->begin(), list->end());
  }
  side.records.erase(std::unique(side.records.begin(), side.records.end(), sameIdentity), side.records.end());
  std::sort(side.classNames.begin(), side.classNames.end());
  return side;
}

std::string jsonOf(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// What the site shows of a value: a text as it is, a parameter list as a
// signature writes it, anything else as its JSON.
std::string displayOf(std::string_view member, const Value& value) {
  if (value.IsString()) {
    return std::string(textOf(value));
  }
  if (member == "parameters" && value.IsArray()) {
    std::string text = "(";
    for (const Value& parameter : value.GetArray()) {
      if (text.size() > 1) {
        text += ", ";
      }
      if (!parameter.IsObject()) {
        text += jsonOf(parameter);
        continue;
      }
      const Value* type = memberOf(parameter, "type");
      const Value* name = memberOf(parameter, "name");
      const Value* fallback = memberOf(parameter, "default");
      std::string part = type != nullptr && type->IsString() ? std::string(textOf(*type)) : std::string();
      if (name != nullptr && name->IsString() && name->GetStringLength() > 0) {
        part += part.empty() ? "" : " ";
        part += textOf(*name);
      }
      if (fallback != nullptr && fallback->IsString()) {
        part += " = ";
        part += textOf(*fallback);
      }
      text += part;
    }
    return text + ")";
  }
  return jsonOf(value);
}

// An enumeration's values as the list of their names; anything but a list
// stays as it is.
const Value& enumNamesOf(const Value& values, Value& names, rapidjson::MemoryPoolAllocator<>& allocator) {
  if (!values.IsArray()) {
    return values;
  }
  names.SetArray();
  for (const Value& value : values.GetArray()) {
    const Value* name = value.IsObject() ? memberOf(value, "name") : nullptr;
    Value copy;
    if (name != nullptr) {
      copy.CopyFrom(*name, allocator);
    }
    names.PushBack(copy, allocator);
  }
  return names;
}

// The members a catalogue written with the newer forms read holds only when
// they are true: there, their absence means false.
constexpr std::string_view kFlagMembers[] = {"static", "constant"};

bool isFlagMember(std::string_view member) {
  return std::find(std::begin(kFlagMembers), std::end(kFlagMembers), member) != std::end(kFlagMembers);
}

// Whether a catalogue was written with the newer forms read: only then does
// it hold the top-level callbacks.
bool readsNewerForms(const Value& document) { return arrayOf(document, "callbacks") != nullptr; }

// A flag that one side holds and the other, written with the newer forms
// read, leaves out (false there) is a change.
void compareFlag(std::string_view member, const Value& before, const Value& after, bool oldNewer,
                 bool newNewer, std::vector<ApiMemberChange>& out) {
  const Value* oldValue = memberOf(before, member);
  const Value* newValue = memberOf(after, member);
  if ((oldValue == nullptr) == (newValue == nullptr)) {
    return;
  }
  if ((oldValue == nullptr && !oldNewer) || (newValue == nullptr && !newNewer)) {
    return;
  }
  const Value absent(false);
  const Value& oldShown = oldValue != nullptr ? *oldValue : absent;
  const Value& newShown = newValue != nullptr ? *newValue : absent;
  if (oldShown != newShown) {
    out.push_back({std::string(member), jsonOf(oldShown), jsonOf(newShown), displayOf(member, oldShown),
                   displayOf(member, newShown)});
  }
}

void compareMembers(ChangeKind kind, const Value& before, const Value& after, bool oldNewer, bool newNewer,
                    std::vector<ApiMemberChange>& out) {
  const ComparedKind& row = comparedKindOf(kind);
  for (std::size_t i = 0; i < row.memberCount; ++i) {
    const std::string_view member = row.members[i];
    const auto oldMember = before.FindMember(
        Value(rapidjson::StringRef(member.data(), static_cast<rapidjson::SizeType>(member.size()))));
    if (oldMember == before.MemberEnd() && isFlagMember(member)) {
      compareFlag(member, before, after, oldNewer, newNewer, out);
      continue;
    }
    if (oldMember == before.MemberEnd()) {
      continue;
    }
    // Records of one writer hold their members in one order: the new
    // record's member at the old one's place is looked at first.
    const auto place = oldMember - before.MemberBegin();
    const Value* newValue =
        place < after.MemberEnd() - after.MemberBegin() && after.MemberBegin()[place].name == oldMember->name
            ? &after.MemberBegin()[place].value
            : memberOf(after, member);
    const Value* oldValue = &oldMember->value;
    if (newValue == nullptr && isFlagMember(member)) {
      compareFlag(member, before, after, oldNewer, newNewer, out);
      continue;
    }
    if (newValue == nullptr) {
      continue;
    }
    if (kind == ChangeKind::Enum && member == kEnumValues) {
      rapidjson::MemoryPoolAllocator<> allocator;
      Value oldNames;
      Value newNames;
      const Value& oldList = enumNamesOf(*oldValue, oldNames, allocator);
      const Value& newList = enumNamesOf(*newValue, newNames, allocator);
      if (oldList != newList) {
        out.push_back({std::string(member), jsonOf(oldList), jsonOf(newList), displayOf(member, oldList),
                       displayOf(member, newList)});
      }
      continue;
    }
    if (*oldValue == *newValue) {
      continue;
    }
    out.push_back({std::string(member), jsonOf(*oldValue), jsonOf(*newValue), displayOf(member, *oldValue),
                   displayOf(member, *newValue)});
  }
}

ApiChangeEntry entryOf(const Identity& identity) {
  ApiChangeEntry entry;
  entry.kind = std::string(comparedKindOf(identity.kind).name);
  entry.name = std::string(identity.name);
  entry.isMember = identity.isMember;
  entry.className = std::string(identity.owner);
  // A source in the catalogue's shape, {"file", "line"}; anything else is
  // none.
  entry.sourceJson = "null";
  const Value* source = memberOf(*identity.record, "source");
  if (source != nullptr && source->IsObject() && source->MemberCount() == 2) {
    const Value* file = memberOf(*source, "file");
    const Value* line = memberOf(*source, "line");
    if (file != nullptr && file->IsString() && line != nullptr && line->IsUint()) {
      entry.sourceJson = jsonOf(*source);
      entry.sourceText = std::string(textOf(*file)) + ":" + std::to_string(line->GetUint());
    }
  }
  return entry;
}

// The text `key` of `document` as JSON, or "null" when it has none.
std::string jsonTextOf(const Value& document, std::string_view key) {
  const Value* value = memberOf(document, key);
  return value != nullptr && value->IsString() ? jsonOf(*value) : "null";
}

// Whether `document` is a catalogue of format 1: an object whose "format"
// is "tomewright-catalogue" with "version" 1, as the export writes, or whose
// "format" is 1.
bool isCatalogue(const Value& document) {
  if (!document.IsObject()) {
    return false;
  }
  const Value* format = memberOf(document, "format");
  if (format == nullptr) {
    return false;
  }
  if (format->IsInt() && format->GetInt() == 1) {
    return true;
  }
  const Value* version = memberOf(document, "version");
  return format->IsString() && textOf(*format) == "tomewright-catalogue" && version != nullptr &&
         version->IsInt() && version->GetInt() == 1;
}

// Parses `text` in place into `document`; false when it is not JSON.
bool parseInPlace(std::string& text, rapidjson::Document& document) {
  // A NUL would end the in-place parse early, and valid JSON holds none.
  return text.find('\0') == std::string::npos &&
         !document.ParseInsitu<rapidjson::kParseValidateEncodingFlag>(text.data()).HasParseError();
}

}  // namespace

bool compareCatalogueDocuments(const rapidjson::Value& before, const rapidjson::Value& afterDocument,
                               ApiChanges& out, std::string& reason) {
  if (!isCatalogue(before)) {
    reason = kNotACatalogue;
    return false;
  }
  const Value emptyObject(rapidjson::kObjectType);
  const Value& after = afterDocument.IsObject() ? afterDocument : emptyObject;
  const Side oldSide = sideOf(before);
  const Side newSide = sideOf(after);
  out.oldGeneratorJson = jsonTextOf(before, "generator");
  out.oldRootJson = jsonTextOf(before, "root");
  out.newGeneratorJson = jsonTextOf(after, "generator");
  out.newRootJson = jsonTextOf(after, "root");
  out.added.clear();
  out.removed.clear();
  out.changed.clear();
  // The records of both sides are paired in the report's order, then
  // compared in the earlier document's order, which walks both documents
  // about as they lie in memory.
  struct RecordPair {
    const Identity* before;
    const Identity* after;
  };
  std::vector<RecordPair> pairs;
  pairs.reserve(std::min(oldSide.records.size(), newSide.records.size()));
  auto i = oldSide.records.begin();
  auto j = newSide.records.begin();
  while (i != oldSide.records.end() || j != newSide.records.end()) {
    const int order = i == oldSide.records.end()   ? 1
                      : j == newSide.records.end() ? -1
                                                   : compareIdentities(*i, *j);
    if (order < 0) {
      if (!i->isMember || newSide.hasClass(i->owner)) {
        out.removed.push_back(entryOf(*i));
      }
      ++i;
    } else if (order > 0) {
      if (!j->isMember || oldSide.hasClass(j->owner)) {
        out.added.push_back(entryOf(*j));
      }
      ++j;
    } else {
      pairs.push_back({&*i, &*j});
      ++i;
      ++j;
    }
  }
  std::sort(pairs.begin(), pairs.end(),
            [](const RecordPair& a, const RecordPair& b) { return a.before->order < b.before->order; });
  std::vector<std::pair<const Identity*, std::vector<ApiMemberChange>>> changed;
  const bool oldNewer = readsNewerForms(before);
  const bool newNewer = readsNewerForms(after);
  for (const RecordPair& pair : pairs) {
    std::vector<ApiMemberChange> changes;
    compareMembers(pair.before->kind, *pair.before->record, *pair.after->record, oldNewer, newNewer, changes);
    if (!changes.empty()) {
      changed.emplace_back(pair.after, std::move(changes));
    }
  }
  std::sort(changed.begin(), changed.end(),
            [](const auto& a, const auto& b) { return sortsBefore(*a.first, *b.first); });
  for (auto& [identity, changes] : changed) {
    out.changed.push_back(entryOf(*identity));
    out.changed.back().changes = std::move(changes);
  }
  return true;
}

bool compareCatalogueTexts(std::string& oldText, std::string& newText, ApiChanges& out, std::string& reason) {
  rapidjson::Document before;
  if (!parseInPlace(oldText, before)) {
    reason = kNotACatalogue;
    return false;
  }
  rapidjson::Document after;
  after.ParseInsitu(newText.data());
  if (after.HasParseError()) {
    after.SetObject();
  }
  return compareCatalogueDocuments(before, after, out, reason);
}

bool compareWithCatalogueFile(const Catalogue& catalogue, const RunSettings& settings,
                              const std::string& path, ApiChanges& out, std::string& reason) {
  int fd = -1;
  unsigned long long size = 0;
  Status opened = openForReading(path.c_str(), fd, &size);
  if (!opened.ok()) {
    reason = opened.reason();
    return false;
  }
  std::string oldText;
  oldText.reserve(static_cast<std::size_t>(size));
  std::vector<char> buffer(1 << 20);
  for (;;) {
    std::size_t count = 0;
    Status read = readSome(fd, buffer.data(), buffer.size(), count);
    if (!read.ok()) {
      closeReadFile(fd);
      reason = read.reason();
      return false;
    }
    if (count == 0) {
      break;
    }
    oldText.append(buffer.data(), count);
  }
  closeReadFile(fd);
  rapidjson::Document before;
  if (!parseInPlace(oldText, before)) {
    reason = kNotACatalogue;
    return false;
  }
  // The run's own side is the export built as a document: the same values
  // as its text would parse to, without writing and reading that text.
  rapidjson::Document after;
  buildCatalogueDocument(catalogue, settings, after);
  return compareCatalogueDocuments(before, after, out, reason);
}
