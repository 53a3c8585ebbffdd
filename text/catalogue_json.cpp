// The JSON export, streamed through rapidjson's writer into an output file.
#include "text/catalogue_json.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "catalogue/page_names.h"
#include "catalogue/utf8_text.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/output_file.h"

#ifndef TOMEWRIGHT_VERSION
#error "TOMEWRIGHT_VERSION must be defined by the build"
#endif

namespace {

// The output stream rapidjson's writer puts its bytes into: a buffer handed
// to the output file whenever it is full, so the export needs the same
// memory whatever the catalogue's size. The writer reserves room for each
// value before it puts the value's bytes (see PutReserve below).
class ChunkStream {
 public:
  using Ch = char;

  explicit ChunkStream(OutputFile& out) : out_(out), buffer_(kChunk) {}

  void Put(char c) {
    if (used_ == buffer_.size()) {
      Flush();
    }
    buffer_[used_++] = c;
  }

  // Makes room for `count` more bytes; the buffer grows only for a value
  // larger than a chunk.
  void Reserve(std::size_t count) {
    if (buffer_.size() - used_ < count) {
      Flush();
      if (buffer_.size() < count) {
        buffer_.resize(count);
      }
    }
  }

  // Puts a byte there is room for.
  void PutReserved(char c) { buffer_[used_++] = c; }

  void Flush() {
    out_.write(std::string_view(buffer_.data(), used_));
    out_.flush();
    used_ = 0;
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  OutputFile& out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

// rapidjson's writer reserves room for the bytes of each value and then
// puts them unchecked; found by argument-dependent lookup, these replace its
// defaults (no reservation, every byte through Put).
void PutReserve(ChunkStream& stream, std::size_t count) { stream.Reserve(count); }
void PutUnsafe(ChunkStream& stream, char c) { stream.PutReserved(c); }

using JsonWriter = rapidjson::Writer<ChunkStream>;

// The calls of rapidjson's writer that CatalogueJson makes, building a
// document through its handler instead of writing text. The document wants
// the count of an object's members and of an array's elements when it ends
// them, which the writer keeps for itself: they are counted here, one level
// per open object or array. Every text is copied into the document, since
// the writer's texts are scratch buffers and the catalogue's own.
class DocumentWriter {
 public:
  explicit DocumentWriter(rapidjson::Document& document) : document_(document) {}

  bool StartObject() {
    value();
    levels_.push_back({true, 0});
    return document_.StartObject();
  }

  bool EndObject() {
    const rapidjson::SizeType count = levels_.back().count;
    levels_.pop_back();
    return document_.EndObject(count);
  }

  bool StartArray() {
    value();
    levels_.push_back({false, 0});
    return document_.StartArray();
  }

  bool EndArray() {
    const rapidjson::SizeType count = levels_.back().count;
    levels_.pop_back();
    return document_.EndArray(count);
  }

  bool String(const char* text, rapidjson::SizeType length) {
    value();
    return document_.String(text, length, true);
  }

  bool Int(int number) {
    value();
    return document_.Int(number);
  }

  bool Uint(unsigned number) {
    value();
    return document_.Uint(number);
  }

  bool Bool(bool flag) {
    value();
    return document_.Bool(flag);
  }

  bool Null() {
    value();
    return document_.Null();
  }

  // CatalogueJson writes raw only its keys, each in its quotes: the key is
  // what they enclose, and it is one more member of the open object.
  bool RawValue(const char* json, std::size_t length, rapidjson::Type /*type*/) {
    ++levels_.back().count;
    return document_.Key(json + 1, static_cast<rapidjson::SizeType>(length - 2), true);
  }

 private:
  struct Level {
    bool object;
    rapidjson::SizeType count;
  };

  // A value is one more element of an open array; in an object, its key
  // has counted it.
  void value() {
    if (!levels_.empty() && !levels_.back().object) {
      ++levels_.back().count;
    }
  }

  rapidjson::Document& document_;
  std::vector<Level> levels_;
};

// Writes the document's values to `Writer`, rapidjson's writer or the
// DocumentWriter above, so that the text and the document are made by one
// code; texts that are not valid UTF-8 are repaired in one scratch buffer
// reused for every text.
template <typename Writer>
class CatalogueJson {
 public:
  CatalogueJson(const Catalogue& catalogue, Writer& writer) : catalogue_(catalogue), writer_(writer) {}

  void write() {
    writer_.StartObject();
    key("format");
    text("tomewright-catalogue");
    key("version");
    writer_.Int(1);
    key("generator");
    text("tomewright " TOMEWRIGHT_VERSION);
    key("root");
    text(catalogue_.scanRoot);
    forEachKindList(catalogue_,
                    [this](const auto& list, const RecordKindRow& row) { this->records(row.jsonKey, list); });
    if (catalogue_.newerForms) {
      records(kindRow(RecordKind::Callback).jsonKey, catalogue_.globalCallbacks);
      functionGroups();
      enums();
    }
    diagnostics();
    writer_.EndObject();
  }

 private:
  // The array of a kind's records under `name`, one object per record.
  template <typename Entry>
  void records(std::string_view name, const EntryList<Entry>& list) {
    key(name);
    writer_.StartArray();
    for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
      writer_.StartObject();
      record(*entry);
      writer_.EndObject();
    }
    writer_.EndArray();
  }

  void record(const FunctionEntry& entry) {
    textMember("name", entry.name);
    textMember("returnType", entry.returnType);
    intMember("minArgs", entry.minArgs);
    intMember("maxArgs", entry.maxArgs);
    textMember("usage", entry.usage);
    pageMember(entry);
    sourceMember(entry.source);
    detailsOf(entry.details);
  }

  void record(const ObjectEntry& entry) {
    textMember("name", entry.name);
    textMember("kind", kindRow(entry.kind).name);
    pageMember(entry);
    sourceMember(entry.source);
    membersOf(entry);
  }

  void record(const DatablockEntry& entry) {
    textMember("name", entry.name);
    pageMember(entry);
    sourceMember(entry.source);
    membersOf(entry);
  }

  void record(const EventEntry& entry) {
    textMember("name", entry.name);
    textMember("kind", kindRow(entry.kind).name);
    pageMember(entry);
    sourceMember(entry.source);
    detailsOf(entry.details);
  }

  void record(const VariableEntry& entry) {
    textMember("name", entry.name);
    textMember("type", entry.type);
    textMember("internalName", entry.internalName);
    pageMember(entry);
    sourceMember(entry.source);
    detailsOf(entry.details);
  }

  void record(const FieldEntry& field) {
    textMember("name", field.name);
    textMember("type", field.type);
    textMember("internalName", field.internalName);
    textMember("elementCount", field.elementCount);
    textMember("enumTable", field.enumTable);
    sourceMember(field.source);
    detailsOf(field.details);
  }

  void record(const MethodEntry& method) {
    textMember("name", method.name);
    textMember("returnType", method.returnType);
    intMember("minArgs", method.minArgs);
    intMember("maxArgs", method.maxArgs);
    textMember("usage", method.usage);
    sourceMember(method.source);
    detailsOf(method.details);
  }

  // A callback has a method's shape without the argument counts; its usage
  // is its summary, as a method's from the newer forms is.
  void record(const CallbackEntry& callback) {
    textMember("name", callback.name);
    textMember("returnType", callback.returnType);
    textMember("usage", summaryOf(docOf(callback)));
    sourceMember(callback.source);
    detailsOf(callback.details);
  }

  // The "fields" and "methods" of a class, then what the newer forms tell of
  // it: its description and, when they are read, its "callbacks".
  template <typename Class>
  void membersOf(const Class& owner) {
    records(kindRow(RecordKind::Field).jsonKey, owner.fields);
    records(kindRow(RecordKind::Method).jsonKey, owner.methods);
    detailsOf(owner.details);
    if (catalogue_.newerForms) {
      records(kindRow(RecordKind::Callback).jsonKey, owner.callbacks);
    }
  }

  // What the newer forms tell of a record, each member only when it is
  // known: "doc" and "summary" (for a doc that is not empty), "parameters"
  // (each {"type", "name"} and "default" when one is given), "arguments"
  // (a documented form's argument list as written), "form", "static",
  // "group", "constant" and a class's "parent".
  void detailsOf(const std::unique_ptr<EntryDetails>& details) {
    if (details == nullptr) {
      return;
    }
    if (!details->doc.empty()) {
      textMember("doc", details->doc);
      textMember("summary", summaryOf(details->doc));
    }
    if (details->hasParameters) {
      key("parameters");
      writer_.StartArray();
      for (const Parameter& parameter : details->parameters) {
        writer_.StartObject();
        textMember("type", parameter.type);
        textMember("name", parameter.name);
        if (parameter.hasDefault) {
          textMember("default", parameter.defaultValue);
        }
        writer_.EndObject();
      }
      writer_.EndArray();
    }
    if (details->hasArguments) {
      textMember("arguments", details->arguments);
    }
    if (!details->form.empty()) {
      textMember("form", details->form);
    }
    if (details->isStatic) {
      key("static");
      writer_.Bool(true);
    }
    if (!details->group.empty()) {
      textMember("group", details->group);
    }
    if (details->isConstant) {
      key("constant");
      writer_.Bool(true);
    }
    if (!details->parent.empty()) {
      textMember("parent", details->parent);
    }
  }

  // The function groups, each once, in the order first met: its name, its
  // description (empty when it gives none) and where it begins.
  void functionGroups() {
    key("functionGroups");
    writer_.StartArray();
    for (const FunctionGroup& group : catalogue_.functionGroups) {
      writer_.StartObject();
      textMember("name", group.name);
      textMember("doc", group.doc);
      sourceMember(group.source);
      writer_.EndObject();
    }
    writer_.EndArray();
  }

  // The enumerations, each with its values; a value's "doc" only when one
  // is given.
  void enums() {
    key("enums");
    writer_.StartArray();
    for (const EnumEntry& entry : catalogue_.enums) {
      writer_.StartObject();
      textMember("name", entry.name);
      textMember("doc", entry.doc);
      textMember("summary", summaryOf(entry.doc));
      key("bitfield");
      writer_.Bool(entry.bitfield);
      key("values");
      writer_.StartArray();
      for (const EnumValue& value : entry.values) {
        writer_.StartObject();
        textMember("name", value.name);
        textMember("value", value.value);
        if (value.hasDoc) {
          textMember("doc", value.doc);
        }
        writer_.EndObject();
      }
      writer_.EndArray();
      sourceMember(entry.source);
      writer_.EndObject();
    }
    writer_.EndArray();
  }

  void diagnostics() {
    key("diagnostics");
    writer_.StartArray();
    for (const Diagnostic& diagnostic : catalogue_.diagnostics) {
      writer_.StartObject();
      textMember("code", codeText(diagnostic.code));
      textMember("name", diagnostic.name);
      textMember("message", diagnostic.message);
      key("source");
      if (diagnostic.origin == DiagnosticOrigin::None) {
        writer_.Null();
      } else {
        location(diagnostic.file, diagnostic.line);
      }
      writer_.EndObject();
    }
    writer_.EndArray();
  }

  // A key of the format. Keys are the program's own plain ASCII names, which
  // need no escape: they go to the writer whole, in their quotes, as a raw
  // string value, which the writer places as it places a key.
  template <std::size_t N>
  void key(const char (&name)[N]) {
    char quoted[N + 1];
    quoted[0] = '"';
    std::memcpy(quoted + 1, name, N - 1);
    quoted[N] = '"';
    writer_.RawValue(quoted, N + 1, rapidjson::kStringType);
  }

  // The same for a key that is not a literal.
  void key(std::string_view name) {
    quotedKey_.assign(1, '"');
    quotedKey_.append(name);
    quotedKey_.push_back('"');
    writer_.RawValue(quotedKey_.data(), quotedKey_.size(), rapidjson::kStringType);
  }

  void text(std::string_view value) {
    if (!isValidUtf8(value)) {
      repaired_.clear();
      appendRepairedUtf8(value, repaired_);
      value = repaired_;
    }
    writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  }

  template <std::size_t N>
  void textMember(const char (&name)[N], std::string_view value) {
    key(name);
    text(value);
  }

  template <std::size_t N>
  void intMember(const char (&name)[N], int32_t value) {
    key(name);
    writer_.Int(value);
  }

  template <typename Entry>
  void pageMember(const Entry& entry) {
    key("page");
    text(pageFileName(pageStemOf(entry), leadsOutOfFileName));
  }

  void location(std::string_view file, uint32_t line) {
    writer_.StartObject();
    textMember("file", file);
    key("line");
    writer_.Uint(line);
    writer_.EndObject();
  }

  void sourceMember(const SourceLocation& source) {
    key("source");
    location(catalogue_.fileOf(source), source.line);
  }

  const Catalogue& catalogue_;
  Writer& writer_;
  std::string repaired_;
  std::string quotedKey_;
};

}  // namespace

void writeCatalogueDocument(const Catalogue& catalogue, OutputFile& out) {
  ChunkStream stream(out);
  JsonWriter writer(stream);
  CatalogueJson<JsonWriter>(catalogue, writer).write();
  stream.Put('\n');
  stream.Flush();
}

void buildCatalogueDocument(const Catalogue& catalogue, rapidjson::Document& document) {
  auto generate = [&catalogue](rapidjson::Document& handler) {
    DocumentWriter writer(handler);
    CatalogueJson<DocumentWriter>(catalogue, writer).write();
    return true;
  };
  document.Populate(generate);
}

bool writeJSON(const Catalogue& catalogue) {
  consoleLine("Writing ", kCatalogueJsonFileName);
  static const FileReport report = {nullptr, "Outfile creation failed", "Outfile write failed: "};
  const std::uint64_t firstFile = outputFilesOpened();
  OutputFile out;
  out.open(kCatalogueJsonFileName, report);
  writeCatalogueDocument(catalogue, out);
  out.close();
  return !outputFilesFailedSince(firstFile);
}
