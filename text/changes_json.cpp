// The report of the comparison, written through rapidjson's writer; the
// values it quotes from the catalogues go in as the JSON they were.
#include "text/changes_json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/output_file.h"

#ifndef TOMEWRIGHT_VERSION
#error "TOMEWRIGHT_VERSION must be defined by the build"
#endif

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Escapes the text as a JSON string. The length goes along with the pointer, so the view needs no
// terminating zero.
void text(JsonWriter& writer, std::string_view value) {
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// Puts `json` in unescaped and unchecked, so it must already be one complete JSON value: an empty
// string would leave its key with no value. The type passed fits any value here, since the writer
// uses it only to check that an object's keys are strings, and every call follows a Key.
void raw(JsonWriter& writer, const std::string& json) {
  writer.RawValue(json.data(), json.size(), rapidjson::kObjectType);
}

void sides(JsonWriter& writer, const char* key, const std::string& generator, const std::string& root) {
  writer.Key(key);
  writer.StartObject();
  writer.Key("generator");
  raw(writer, generator);
  writer.Key("root");
  raw(writer, root);
  writer.EndObject();
}

// An empty list still gives its key, with an empty array.
void entries(JsonWriter& writer, const char* key, const std::vector<ApiChangeEntry>& list, bool withChanges) {
  writer.Key(key);
  writer.StartArray();
  for (const ApiChangeEntry& entry : list) {
    writer.StartObject();
    writer.Key("kind");
    text(writer, entry.kind);
    writer.Key("name");
    text(writer, entry.name);
    // A record that is no member gets no "class" key at all, rather than an empty one.
    if (entry.isMember) {
      writer.Key("class");
      text(writer, entry.className);
    }
    writer.Key("source");
    raw(writer, entry.sourceJson);
    // Decided by the caller for the whole list: a changed entry without member changes still shows
    // an empty "changes" array.
    if (withChanges) {
      writer.Key("changes");
      writer.StartArray();
      for (const ApiMemberChange& change : entry.changes) {
        writer.StartObject();
        writer.Key("member");
        text(writer, change.member);
        writer.Key("old");
        raw(writer, change.oldJson);
        writer.Key("new");
        raw(writer, change.newJson);
        writer.EndObject();
      }
      writer.EndArray();
    }
    writer.EndObject();
  }
  writer.EndArray();
}

}  // namespace

std::string changesDocument(const ApiChanges& changes) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  writer.Key("format");
  writer.Int(1);
  writer.Key("generator");
  text(writer, "tomewright " TOMEWRIGHT_VERSION);
  sides(writer, "old", changes.oldGeneratorJson, changes.oldRootJson);
  sides(writer, "new", changes.newGeneratorJson, changes.newRootJson);
  entries(writer, "added", changes.added, false);
  entries(writer, "removed", changes.removed, false);
  entries(writer, "changed", changes.changed, true);
  writer.EndObject();
  std::string document(buffer.GetString(), buffer.GetSize());
  document.push_back('\n');
  return document;
}

bool writeChanges(const Catalogue& catalogue) {
  // With no comparison held, nothing is opened and the result is success.
  if (catalogue.changes == nullptr) {
    return true;
  }
  // Taken before the open, so that a failure of this file, from its opening to its close, counts
  // in the result.
  const std::uint64_t firstFile = outputFilesOpened();
  OutputFile out;
  out.open(kChangesJsonFileName);
  out.write(changesDocument(*catalogue.changes));
  out.close();
  return !outputFilesFailedSince(firstFile);
}
