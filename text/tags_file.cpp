// The tags file, sorted through light references to the records: each line
// is put together from the record's texts only while it is compared or
// written, so a million records need one small reference each.
#include "text/tags_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "catalogue/prefetch.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/directory_handle.h"
#include "platform/output_file.h"
#include "platform/relative_path.h"

namespace {

// What a tag line is made of, for any kind of record.
struct TagRecord {
  RecordKind kind;
  std::string_view name;
  std::string_view owner;  // the class of a member, empty otherwise
  SourceLocation source;
  bool isStatic = false;           // a static method
  bool hasClass = false;           // a member of a class: fields, methods, callbacks but the global ones
  bool isConstant = false;         // a variable declared as a constant
  std::string_view inherits = {};  // a class's parent, empty when it has none
  // The kind's name and the field that names the owner: the kind row's and
  // "class", but for an enumeration ("enum") and its values ("enumerator",
  // owned by "enum").
  std::string_view kindName = kindRow(kind).name;
  std::string_view ownerField = "class";
};

template <typename Entry>
TagRecord tagRecordOf(const Entry& e) {
  constexpr RecordKind kind = kRecordKindOf<Entry>;
  if constexpr (isMemberKind(kind)) {
    bool isStatic = e.details != nullptr && e.details->isStatic;
    bool hasClass = kind != RecordKind::Callback || !e.owner.empty();
    return {kind, e.name, e.owner, e.source, isStatic, hasClass};
  } else if constexpr (kind == RecordKind::Variable) {
    bool isConstant = e.details != nullptr && e.details->isConstant;
    return {kind, e.name, {}, e.source, false, false, isConstant};
  } else {
    TagRecord record{kind, e.name, {}, e.source};
    if (isClassKind(kind) || kind == RecordKind::Event) {
      record.inherits = e.details == nullptr ? std::string_view() : std::string_view(e.details->parent);
    }
    return record;
  }
}

// The tags of the enumerations and their values, in scan order. They are
// not records of a kind: their lines are kept apart and merged in.
std::vector<TagRecord> enumTagRecords(const Catalogue& catalogue) {
  std::vector<TagRecord> records;
  for (const EnumEntry& entry : catalogue.enums) {
    TagRecord tag{RecordKind::Function, entry.name, {}, entry.source};
    tag.kindName = "enum";
    records.push_back(tag);
    for (const EnumValue& value : entry.values) {
      TagRecord valueTag{RecordKind::Function, value.name, entry.name, entry.source};
      valueTag.hasClass = true;
      valueTag.kindName = "enumerator";
      valueTag.ownerField = "enum";
      records.push_back(valueTag);
    }
  }
  return records;
}

// Calls visit(record) for every record that may get a tag, in catalogue
// order, each object and datablock followed by its fields, methods and
// callbacks, and the global callbacks last.
template <typename Visit>
void forEachTagRecord(const Catalogue& catalogue, Visit visit) {
  auto members = [&visit](const auto& owner) {
    for (const FieldEntry* field = owner.fields.head(); field != nullptr; field = field->next) {
      visit(*field);
    }
    for (const MethodEntry* method = owner.methods.head(); method != nullptr; method = method->next) {
      visit(*method);
    }
    for (const CallbackEntry* callback = owner.callbacks.head(); callback != nullptr;
         callback = callback->next) {
      visit(*callback);
    }
  };
  forEachKindList(catalogue, [&](const auto& list, const RecordKindRow&) {
    for (const auto* e = list.head(); e != nullptr; e = e->next) {
      visit(*e);
      if constexpr (isClassKind(kRecordKindOf<std::decay_t<decltype(*e)>>)) {
        members(*e);
      }
    }
  });
  for (const CallbackEntry* callback = catalogue.globalCallbacks.head(); callback != nullptr;
       callback = callback->next) {
    visit(*callback);
  }
}

bool breaksTagLine(std::string_view text) {
  for (char c : text) {
    if (c == '\t' || c == '\n' || c == '\r') {
      return true;
    }
  }
  return false;
}

// Why a record has no tag line, or nullptr when it has one.
const char* skipReason(const TagRecord& record, std::string_view file) {
  if (record.name.empty()) {
    return "has an empty name";
  }
  if (breaksTagLine(record.name)) {
    return "has a name that holds a tab, carriage return or line feed";
  }
  if (record.hasClass && breaksTagLine(record.owner)) {
    return "has a class name that holds a tab, carriage return or line feed";
  }
  if (breaksTagLine(file)) {
    return "lies in a source file whose path holds a tab, carriage return or line feed";
  }
  return nullptr;
}

// How many of a line's first bytes its reference holds, in words of eight.
constexpr std::size_t kKeyWords = 3;
constexpr std::size_t kKeyBytes = 8 * kKeyWords;

// A tag line as the texts it is made of, in order.
class TagLine {
 public:
  TagLine(const TagRecord& record, std::string_view prefix, std::string_view file) {
    // The line number's digits, written from the end of the buffer.
    char* end = digits_ + sizeof digits_;
    char* p = end;
    uint32_t line = record.source.line;
    do {
      *--p = static_cast<char>('0' + line % 10);
      line /= 10;
    } while (line != 0);
    add(record.name);
    add("\t");
    add(prefix);
    add(file);
    add("\t");
    add(std::string_view(p, static_cast<std::size_t>(end - p)));
    add(";\"\tkind:");
    add(record.kindName);
    if (record.hasClass) {
      add(record.ownerField == "enum" ? "\tenum:" : "\tclass:");
      add(record.owner);
    }
    if (!record.inherits.empty()) {
      add("\tinherits:");
      add(record.inherits);
    }
    if (record.isStatic) {
      add("\tstatic:");
    }
    if (record.isConstant) {
      add("\tconstant:1");
    }
  }
  // The parts point into the object's own digits: never copied.
  TagLine(const TagLine&) = delete;
  TagLine& operator=(const TagLine&) = delete;

  // The first kKeyBytes bytes as numbers that order like the bytes, eight
  // bytes to a number, the first byte highest. A shorter line is padded with
  // zero bytes: where that makes two keys equal, the full comparison orders
  // the lines.
  void leadingKey(uint64_t (&key)[kKeyWords]) const {
    std::size_t taken = 0;
    for (uint64_t& word : key) {
      word = 0;
    }
    for (std::size_t i = 0; i < count_ && taken < kKeyBytes; ++i) {
      for (std::size_t j = 0; j < parts_[i].size() && taken < kKeyBytes; ++j, ++taken) {
        key[taken / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(parts_[i][j]))
                          << (8 * (7 - taken % 8));
      }
    }
  }

  // Negative, zero or positive as this line's bytes sort before, with or
  // after `other`'s.
  int compare(const TagLine& other) const {
    std::size_t i = 0;
    std::size_t at = 0;
    std::size_t j = 0;
    std::size_t otherAt = 0;
    for (;;) {
      while (i < count_ && at == parts_[i].size()) {
        ++i;
        at = 0;
      }
      while (j < other.count_ && otherAt == other.parts_[j].size()) {
        ++j;
        otherAt = 0;
      }
      if (i == count_ || j == other.count_) {
        return (i == count_ ? 0 : 1) - (j == other.count_ ? 0 : 1);
      }
      std::size_t n = std::min(parts_[i].size() - at, other.parts_[j].size() - otherAt);
      int order = std::memcmp(parts_[i].data() + at, other.parts_[j].data() + otherAt, n);
      if (order != 0) {
        return order;
      }
      at += n;
      otherAt += n;
    }
  }

  // Writes the line and its "\n"; gives the number of bytes written.
  std::size_t writeTo(OutputFile& out) const {
    std::size_t size = 1;
    for (std::size_t i = 0; i < count_; ++i) {
      out.write(parts_[i]);
      size += parts_[i].size();
    }
    out.write("\n");
    return size;
  }

 private:
  void add(std::string_view part) { parts_[count_++] = part; }

  std::string_view parts_[12];
  std::size_t count_ = 0;
  char digits_[10];
};

// A reference to a record that gets a tag line: the line's first bytes as
// numbers, which decide most comparisons without reaching the record (names
// of one tree share long beginnings, such as "$pref::Audio::"), and the
// record's address with its kind in the low bits (records are aligned to at
// least 8 bytes).
struct TagRef {
  uint64_t key[kKeyWords];
  uintptr_t recordAndKind;
};

// Whether a's key orders it before b's (-1), after (1), or the keys are equal.
int compareKeys(const TagRef& a, const TagRef& b) {
  for (std::size_t i = 0; i < kKeyWords; ++i) {
    if (a.key[i] != b.key[i]) {
      return a.key[i] < b.key[i] ? -1 : 1;
    }
  }
  return 0;
}

constexpr uintptr_t kKindMask = 7;

template <std::size_t... I>
constexpr bool everyRecordLeavesRoomForItsKind(std::index_sequence<I...>) {
  return ((alignof(std::tuple_element_t<I, RecordTypes>) > kKindMask) && ...) &&
         kRecordKindCount <= kKindMask + 1;
}
static_assert(everyRecordLeavesRoomForItsKind(std::make_index_sequence<kRecordKindCount>()),
              "a record's address leaves room for its kind");

uintptr_t referenceOf(const void* record, RecordKind kind) {
  return reinterpret_cast<uintptr_t>(record) | static_cast<uintptr_t>(kind);
}

// The tag record of the record of kind number `kind` at `record`.
template <std::size_t I = 0>
TagRecord recordAt(uintptr_t kind, const void* record) {
  if constexpr (I + 1 < kRecordKindCount) {
    if (kind != I) {
      return recordAt<I + 1>(kind, record);
    }
  }
  return tagRecordOf(*static_cast<const std::tuple_element_t<I, RecordTypes>*>(record));
}

TagRecord recordOf(uintptr_t recordAndKind) {
  return recordAt(recordAndKind & kKindMask, reinterpret_cast<const void*>(recordAndKind & ~kKindMask));
}

// Compares two tag lines by their names alone, as far as the names decide:
// zero when the names are equal. A name ends at the tab after it, which no
// name of a tag line holds, so a name that another begins with sorts by its
// tab against the other's next byte.
int compareNames(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  int order = std::memcmp(a.data(), b.data(), common);
  if (order != 0 || a.size() == b.size()) {
    return order;
  }
  unsigned char next = static_cast<unsigned char>(a.size() < b.size() ? b[common] : a[common]);
  bool shorterFirst = next > '\t';
  return (a.size() < b.size()) == shorterFirst ? -1 : 1;
}

}  // namespace

std::vector<Diagnostic> skippedTags(const Catalogue& catalogue) {
  std::vector<Diagnostic> diagnostics;
  auto note = [&](const TagRecord& record) {
    const char* reason = skipReason(record, catalogue.fileOf(record.source));
    if (reason == nullptr) {
      return;
    }
    diagnostics.push_back(catalogue.diagnosticAt(DiagnosticCode::TagSkipped, std::string(record.name),
                                                 "this " + std::string(record.kindName) + " " + reason +
                                                     ", which the tags file cannot hold; it has no tag",
                                                 record.source));
  };
  forEachTagRecord(catalogue, [&](const auto& entry) { note(tagRecordOf(entry)); });
  for (const TagRecord& record : enumTagRecords(catalogue)) {
    note(record);
  }
  return diagnostics;
}

std::string tagFilePrefix(const std::string& scanRoot, const std::string& tagsDirectory) {
  std::string relative;
  if (!tagsDirectory.empty() && relativePath(tagsDirectory, scanRoot, kPathRules, relative)) {
    return relative.empty() ? relative : relative + "/";
  }
  return scanRoot + kPathSeparator;
}

void writeTagsDocument(const Catalogue& catalogue, const std::string& filePrefix, OutputFile& out) {
  out.write(
      "!_TAG_FILE_FORMAT\t2\t//\n"
      "!_TAG_FILE_SORTED\t1\t//\n"
      "!_TAG_PROGRAM_NAME\ttomewright\t//\n");
  out.flush();

  auto lineOf = [&catalogue, &filePrefix](uintptr_t recordAndKind) {
    TagRecord record = recordOf(recordAndKind);
    return TagLine(record, filePrefix, catalogue.fileOf(record.source));
  };
  std::size_t records = 0;
  forEachKindList(catalogue, [&records](const auto& list, const RecordKindRow&) {
    records += list.size();
    for (const auto* e = list.head(); e != nullptr; e = e->next) {
      if constexpr (isClassKind(kRecordKindOf<std::decay_t<decltype(*e)>>)) {
        records += e->fields.size() + e->methods.size() + e->callbacks.size();
      }
    }
  });
  records += catalogue.globalCallbacks.size();
  std::vector<TagRef> tags;
  tags.reserve(records);
  forEachTagRecord(catalogue, [&](const auto& entry) {
    TagRecord record = tagRecordOf(entry);
    if (skipReason(record, catalogue.fileOf(record.source)) == nullptr) {
      TagRef tag;
      tag.recordAndKind = referenceOf(&entry, record.kind);
      lineOf(tag.recordAndKind).leadingKey(tag.key);
      tags.push_back(tag);
    }
  });
  std::sort(tags.begin(), tags.end(), [&lineOf](const TagRef& a, const TagRef& b) {
    int keys = compareKeys(a, b);
    if (keys != 0) {
      return keys < 0;
    }
    // Most lines differ within their names, which only the records hold.
    TagRecord x = recordOf(a.recordAndKind);
    TagRecord y = recordOf(b.recordAndKind);
    int order = compareNames(x.name, y.name);
    if (order != 0) {
      return order < 0;
    }
    return lineOf(a.recordAndKind).compare(lineOf(b.recordAndKind)) < 0;
  });

  // The enumerations' lines, few, sorted apart and merged in as the others
  // are written.
  std::vector<TagRecord> enumRecords;
  for (const TagRecord& record : enumTagRecords(catalogue)) {
    if (skipReason(record, catalogue.fileOf(record.source)) == nullptr) {
      enumRecords.push_back(record);
    }
  }
  auto enumLineOf = [&catalogue, &filePrefix](const TagRecord& record) {
    return TagLine(record, filePrefix, catalogue.fileOf(record.source));
  };
  std::sort(enumRecords.begin(), enumRecords.end(), [&enumLineOf](const TagRecord& a, const TagRecord& b) {
    return enumLineOf(a).compare(enumLineOf(b)) < 0;
  });
  std::size_t nextEnum = 0;

  // In sorted order the records lie anywhere in memory: each is asked for
  // well before its line is written, and its name's bytes a little later.
  constexpr std::size_t kRecordAhead = 16;
  constexpr std::size_t kNameAhead = 8;
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t pending = 0;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (i + kRecordAhead < tags.size()) {
      prefetch(reinterpret_cast<const void*>(tags[i + kRecordAhead].recordAndKind & ~kKindMask));
    }
    if (i + kNameAhead < tags.size()) {
      prefetch(recordOf(tags[i + kNameAhead].recordAndKind).name.data());
    }
    const TagLine line = lineOf(tags[i].recordAndKind);
    for (; nextEnum < enumRecords.size() && enumLineOf(enumRecords[nextEnum]).compare(line) < 0; ++nextEnum) {
      pending += enumLineOf(enumRecords[nextEnum]).writeTo(out);
    }
    pending += line.writeTo(out);
    if (pending >= kChunk) {
      out.flush();
      pending = 0;
    }
  }
  for (; nextEnum < enumRecords.size(); ++nextEnum) {
    pending += enumLineOf(enumRecords[nextEnum]).writeTo(out);
  }
  out.flush();
}

bool writeTags(const Catalogue& catalogue) {
  consoleLine("Writing ", kTagsFileName);
  static const FileReport report = {nullptr, "Outfile creation failed", "Outfile write failed: "};
  const std::uint64_t firstFile = outputFilesOpened();
  OutputFile out;
  out.open(kTagsFileName, report);
  const std::string tagsDirectory = outputDirectory().absolutePath();
  writeTagsDocument(catalogue, tagFilePrefix(catalogue.scanRoot, tagsDirectory), out);
  out.close();
  return !outputFilesFailedSince(firstFile);
}
