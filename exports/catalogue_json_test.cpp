// The JSON export: the whole document's bytes for a catalogue of every kind
// of record and diagnostic, an empty catalogue, and exports larger than one
// chunk read back by rapidjson's parser.
#include "exports/catalogue_json.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/class_hierarchy.h"
#include "catalogue/kinds.h"
#include "catalogue/scan_state.h"
#include "platform/output_file.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/scan_text.h"
#include "tests/support/test_util.h"

namespace {

std::string exportOf(const Catalogue& catalogue, const RunSettings& settings = RunSettings()) {
  std::string bytes;
  OutputFile out;
  out.openMemory(&bytes);
  writeCatalogueDocument(catalogue, settings, out);
  out.close();
  return bytes;
}

SourceLocation at(uint32_t file, uint32_t line) {
  SourceLocation location;
  location.file = file;
  location.line = line;
  return location;
}

Diagnostic diagnostic(DiagnosticCode code, const std::string& name, const std::string& message,
                      DiagnosticOrigin origin = DiagnosticOrigin::None, const std::string& file = "",
                      uint32_t line = 0) {
  Diagnostic made;
  made.code = code;
  made.name = name;
  made.message = message;
  made.origin = origin;
  made.file = file;
  made.line = line;
  return made;
}

TEST(CatalogueJson, EmptyCatalogueGivesEmptyLists) {
  Catalogue catalogue;
  EXPECT_EQ(
      exportOf(catalogue),
      R"({"format":"tomewright-catalogue","version":1,"generator":"tomewright )" TOMEWRIGHT_VERSION R"(",)"
      R"("root":"","functions":[],"objects":[],"datablocks":[],"events":[],"variables":[],"diagnostics":[]})"
      "\n");
}

// What the newer forms tell: each member after the classic members, only
// where it is known; the callbacks of a class after its description, and
// the global ones after the variables.
TEST(CatalogueJson, NewerFormsMembersFollowTheClassicOnes) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanNewerFormsSample(catalogue, scan);
  EXPECT_EQ(
      exportOf(catalogue, settings),
      R"({"format":"tomewright-catalogue","version":1,"generator":"tomewright )" TOMEWRIGHT_VERSION R"(",)"
      R"("root":"","functions":[{"name":"echo","returnType":"void","minArgs":2,"maxArgs":0,"usage":"Echoes.",)"
      R"("page":"echo.html","source":{"file":"a.cc","line":10},"doc":"Echoes.\nMore.","summary":"Echoes.",)"
      R"("form":"DefineEngineStringlyVariadicFunction"}],)"
      R"("objects":[{"name":"Widget","kind":"CONOBJECT","page":"Widget.html","source":{"file":"a.cc","line":1},)"
      R"("fields":[{"name":"speed","type":"TypeF32","internalName":"mSpeed","elementCount":"1",)"
      R"("enumTable":"none","source":{"file":"a.cc","line":4},"doc":"How fast.","summary":"How fast.",)"
      R"("group":"Motion"}],)"
      R"("methods":[{"name":"spin","returnType":"S32","minArgs":3,"maxArgs":4,"usage":"Spins it.",)"
      R"("source":{"file":"a.cc","line":6},"doc":"Spins it.","summary":"Spins it.",)"
      R"("parameters":[{"type":"S32","name":"turns"},{"type":"F32","name":"speed","default":"1.5f"}],)"
      R"("form":"DefineEngineMethod"},)"
      R"({"name":"make","returnType":"Widget*","minArgs":1,"maxArgs":1,"usage":"",)"
      R"("source":{"file":"a.cc","line":7},"parameters":[],"form":"DefineEngineStaticMethod","static":true}],)"
      R"("doc":"@brief A widget.\nIt spins.","summary":"A widget. It spins.",)"
      R"("callbacks":[{"name":"onSpin","returnType":"void","usage":"After a spin.",)"
      R"("source":{"file":"a.cc","line":8},"doc":"After a spin.","summary":"After a spin.",)"
      R"("parameters":[{"type":"S32","name":"turns"}],"form":"IMPLEMENT_CALLBACK"}]}],)"
      R"("datablocks":[],"events":[],)"
      R"("variables":[{"name":"$rate","type":"TypeF32","internalName":"&gRate","page":"$rate.html",)"
      R"("source":{"file":"a.cc","line":11},"doc":"The rate.","summary":"The rate."}],)"
      R"("callbacks":[{"name":"onStart","returnType":"bool","usage":"","source":{"file":"a.cc","line":9},)"
      R"("parameters":[],"form":"IMPLEMENT_GLOBAL_CALLBACK"}],"functionGroups":[],"enums":[],"diagnostics":[]})"
      "\n");
}

// A class with a parent, a bitfield with a value doc and one without, and
// an empty enumeration.
constexpr char kParentsAndEnumerations[] =
    "class Player : public ShapeBase {\n"
    "IMPLEMENT_CO_NETOBJECT_V1(Player);\n"
    "ImplementBitfieldType(Flags, \"@brief Some flags.\\nMore.\")\n"
    "  { Flags::A, \"A\", \"First.\" },\n"
    "  { Flags::B, \"B\" }\n"
    "EndImplementBitfieldType;\n"
    "ImplementEnumType(Empty, \"\")\nEndImplementEnumType;\n";

// A class's parent after its other details, and the enumerations after the
// global callbacks, each value's doc only when one is given.
TEST(CatalogueJson, ParentsAndEnumerations) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan, kParentsAndEnumerations);
  resolveParents(catalogue, scan);
  EXPECT_EQ(
      exportOf(catalogue, settings),
      R"({"format":"tomewright-catalogue","version":1,"generator":"tomewright )" TOMEWRIGHT_VERSION R"(",)"
      R"("root":"","functions":[],)"
      R"("objects":[{"name":"Player","kind":"NETOBJECT","page":"Player.html","source":{"file":"a.cc","line":2},)"
      R"("fields":[],"methods":[],"parent":"ShapeBase","callbacks":[]}],)"
      R"("datablocks":[],"events":[],"variables":[],"callbacks":[],"functionGroups":[],)"
      R"("enums":[{"name":"Flags","doc":"@brief Some flags.\nMore.","summary":"Some flags. More.","bitfield":true,)"
      R"("values":[{"name":"A","value":"Flags::A","doc":"First."},{"name":"B","value":"Flags::B"}],)"
      R"("source":{"file":"a.cc","line":3}},)"
      R"({"name":"Empty","doc":"","summary":"","bitfield":false,"values":[],"source":{"file":"a.cc","line":7}}],)"
      R"("diagnostics":[]})"
      "\n");
}

// The documented forms' members, each where the fixture has it: the
// fixture, read and written again on one line with this build's
// generator, is the export's bytes.
TEST(CatalogueJson, DocumentedFormsMembersAreTheFixturesMembers) {
  const std::string fixture = readFile(sourceRoot() + "/tests/export/documented-forms.json");
  rapidjson::Document expected;
  expected.Parse(fixture.c_str(), fixture.size());
  ASSERT_FALSE(expected.HasParseError());
  expected["generator"].SetString("tomewright " TOMEWRIGHT_VERSION, expected.GetAllocator());
  rapidjson::StringBuffer compact;
  rapidjson::Writer<rapidjson::StringBuffer> writer(compact);
  expected.Accept(writer);

  Catalogue catalogue;
  RunSettings settings;
  fillDocumentedFormsCatalogue(catalogue, settings);
  EXPECT_EQ(exportOf(catalogue, settings), std::string(compact.GetString(), compact.GetSize()) + "\n");
}

// Without the newer forms read there is no functionGroups array, as there
// are no callbacks, whatever the catalogue holds.
TEST(CatalogueJson, FunctionGroupsOnlyWhenTheNewerFormsAreRead) {
  Catalogue catalogue;
  RunSettings settings;
  catalogue.functionGroups.push_back(FunctionGroup{"Console", "", at(0, 1)});
  EXPECT_EQ(exportOf(catalogue, settings).find("functionGroups"), std::string::npos);
  settings.newerForms = true;
  EXPECT_NE(exportOf(catalogue, settings)
                .find(R"("callbacks":[],"functionGroups":[{"name":"Console","doc":"",)"
                      R"("source":{"file":"","line":1}}],"enums":[],"diagnostics":[]})"),
            std::string::npos);
}

// A doc is repaired to UTF-8 as every other text, and keeps a NUL; a static
// class's kind is STATIC.
TEST(CatalogueJson, DocsAreRepairedAndStaticClassesHaveTheirKind) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan, "IMPLEMENT_STATIC_CLASS(Math, Utilities, \"caf\\xE9 \\0!\");\n");
  const std::string json = exportOf(catalogue, settings);
  EXPECT_NE(
      json.find("{\"name\":\"Math\",\"kind\":\"STATIC\",\"page\":\"Math.html\",\"source\":{\"file\":"
                "\"a.cc\",\"line\":1},\"fields\":[],\"methods\":[],\"doc\":\"caf\xEF\xBF\xBD \\u0000!\","
                "\"summary\":\"caf\xEF\xBF\xBD \\u0000!\",\"callbacks\":[]}"),
      std::string::npos)
      << json;
}

// Every kind of record of the classic forms, texts that JSON must escape or
// that are not valid UTF-8, extreme counts, a record without a file, a
// datablock's methods and diagnostics of each origin.
void fillEveryRecordCatalogue(Catalogue& catalogue) {
  catalogue.scanRoot = "/home/u/engine";
  catalogue.sourceFiles = {"console/functions.cc", "game/widget \"w\".cc"};

  auto spin = makeFunction("spin", "void", "\"spin(count,speed)\"");
  spin->maxArgs = 3;
  spin->source = at(0, 12);
  catalogue.functions.append(std::move(spin));
  auto odd = makeFunction("a/b\x01\"\\<&>\xFF", "caf\xC3\xA9", "tab\there\rcr\x1B");
  odd->minArgs = -1;
  odd->maxArgs = -2147483647 - 1;
  catalogue.functions.append(std::move(odd));  // made by no scan: no file, line 0

  auto widget = makeObject("Widget", ObjectKind::NETOBJECT);
  widget->source = at(1, 3);
  auto speed = makeField("speed", "TypeF32", "mSpeed");
  speed->source = at(1, 7);
  widget->appendField(std::move(speed));
  auto mode = makeField("mode", "TypeEnum", "mMode", "2", "&modeTable");
  mode->source = at(1, 8);
  widget->appendField(std::move(mode));
  auto stop = makeMethod("stop", "void", 2, 2147483647, "\"widget.stop()\"");
  stop->source = at(1, 20);
  widget->appendMethod(std::move(stop));
  catalogue.objects.append(std::move(widget));
  auto plain = makeObject("SimGroup", ObjectKind::CONOBJECT);
  plain->source = at(1, 30);
  catalogue.objects.append(std::move(plain));

  auto data = makeDatablock("WidgetData");
  data->source = at(1, 40);
  auto colors = makeField("colors", "TypeColorF", "colors", "4");
  colors->source = at(1, 41);
  data->appendField(std::move(colors));
  auto reload = makeMethod("reload", "cReload", 2, 2, "\"data.reload()\"");
  reload->source = at(1, 42);
  data->appendMethod(std::move(reload));
  catalogue.datablocks.append(std::move(data));

  const EventKind kinds[] = {EventKind::ClientEvent, EventKind::NetEvent, EventKind::ServerEvent};
  for (uint32_t i = 0; i < 3; ++i) {
    auto event = makeEvent("Event" + std::to_string(i), kinds[i]);
    event->source = at(0, 100 + i);
    catalogue.events.append(std::move(event));
  }
  auto rate = makeVariable("$pref::rate", "$pref__rate", "TypeF32", "&gRate");
  rate->source = at(0, 4294967295u);
  catalogue.variables.append(std::move(rate));

  catalogue.diagnostics.push_back(
      diagnostic(DiagnosticCode::IgnoredArgument, "-help", "the first argument is never examined"));
  catalogue.diagnostics.push_back(diagnostic(DiagnosticCode::UnknownKey, "DOCDIR ", "unknown key 'DOCDIR '",
                                             DiagnosticOrigin::ConfigFile, "my.cfg", 3));
  catalogue.diagnostics.push_back(diagnostic(DiagnosticCode::TagSkipped, "x\ry", "no tag",
                                             DiagnosticOrigin::SourceTree, "console/functions.cc", 9));
}

// The catalogue above, whole.
TEST(CatalogueJson, EveryRecordWithItsPageSourceAndMembersInCatalogueOrder) {
  Catalogue catalogue;
  fillEveryRecordCatalogue(catalogue);

  // One line; each record of the expectation below on a line of its own.
  EXPECT_EQ(
      exportOf(catalogue),
      R"({"format":"tomewright-catalogue","version":1,"generator":"tomewright )" TOMEWRIGHT_VERSION R"(",)"
      R"("root":"/home/u/engine",)"
      R"("functions":[)"
      R"({"name":"spin","returnType":"void","minArgs":2,"maxArgs":3,"usage":"\"spin(count,speed)\"",)"
      R"("page":"spin.html","source":{"file":"console/functions.cc","line":12}},)"
      R"({"name":"a/b\u0001\"\\<&>�","returnType":"café","minArgs":-1,"maxArgs":-2147483648,)"
      R"("usage":"tab\there\rcr\u001B","page":"a_b\u0001\"_<&>�.html","source":{"file":"","line":0}}],)"
      R"("objects":[)"
      R"({"name":"Widget","kind":"NETOBJECT","page":"Widget.html","source":{"file":"game/widget \"w\".cc","line":3},)"
      R"("fields":[)"
      R"({"name":"speed","type":"TypeF32","internalName":"mSpeed","elementCount":"1","enumTable":"none",)"
      R"("source":{"file":"game/widget \"w\".cc","line":7}},)"
      R"({"name":"mode","type":"TypeEnum","internalName":"mMode","elementCount":"2","enumTable":"&modeTable",)"
      R"("source":{"file":"game/widget \"w\".cc","line":8}}],)"
      R"("methods":[)"
      R"({"name":"stop","returnType":"void","minArgs":2,"maxArgs":2147483647,"usage":"\"widget.stop()\"",)"
      R"("source":{"file":"game/widget \"w\".cc","line":20}}]},)"
      R"({"name":"SimGroup","kind":"CONOBJECT","page":"SimGroup.html","source":{"file":"game/widget \"w\".cc",)"
      R"("line":30},"fields":[],"methods":[]}],)"
      R"("datablocks":[)"
      R"({"name":"WidgetData","page":"WidgetData.html","source":{"file":"game/widget \"w\".cc","line":40},)"
      R"("fields":[)"
      R"({"name":"colors","type":"TypeColorF","internalName":"colors","elementCount":"4","enumTable":"none",)"
      R"("source":{"file":"game/widget \"w\".cc","line":41}}],)"
      R"("methods":[)"
      R"({"name":"reload","returnType":"cReload","minArgs":2,"maxArgs":2,"usage":"\"data.reload()\"",)"
      R"("source":{"file":"game/widget \"w\".cc","line":42}}]}],)"
      R"("events":[)"
      R"({"name":"Event0","kind":"ClientEvent","page":"Event0.html","source":{"file":"console/functions.cc","line":100}},)"
      R"({"name":"Event1","kind":"NetEvent","page":"Event1.html","source":{"file":"console/functions.cc","line":101}},)"
      R"({"name":"Event2","kind":"ServerEvent","page":"Event2.html",)"
      R"("source":{"file":"console/functions.cc","line":102}}],)"
      R"("variables":[)"
      R"({"name":"$pref::rate","type":"TypeF32","internalName":"&gRate","page":"$pref__rate.html",)"
      R"("source":{"file":"console/functions.cc","line":4294967295}}],)"
      R"("diagnostics":[)"
      R"({"code":"ignored-argument","name":"-help","message":"the first argument is never examined","source":null},)"
      R"({"code":"unknown-key","name":"DOCDIR ","message":"unknown key 'DOCDIR '",)"
      R"("source":{"file":"my.cfg","line":3}},)"
      R"({"code":"tag-skipped","name":"x\ry","message":"no tag","source":{"file":"console/functions.cc","line":9}}]})"
      "\n");
}

// Exports of many chunks: every name comes back from the parser as it was
// stored, whatever chunk boundary it straddles, and the text is valid UTF-8.
TEST(CatalogueJson, LargeExportsParseBackWithEveryName) {
  for (int count : {1, 700, 3000}) {
    Catalogue catalogue;
    catalogue.sourceFiles = {"a.cc"};
    for (int i = 0; i < count; ++i) {
      // Names of varying lengths, some with bytes JSON escapes.
      std::string name = "f" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
      if (i % 5 == 0) {
        name += "\"\\\n";
      }
      auto function = makeFunction(name, "void", std::string(static_cast<std::size_t>(i % 200), 'u'));
      function->source = at(0, static_cast<uint32_t>(i + 1));
      catalogue.functions.append(std::move(function));
    }
    std::string text = exportOf(catalogue);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    ASSERT_FALSE(document.HasParseError())
        << count << ": error " << document.GetParseError() << " at " << document.GetErrorOffset();
    const rapidjson::Value& functions = document["functions"];
    ASSERT_EQ(functions.Size(), static_cast<rapidjson::SizeType>(count));
    int i = 0;
    for (const FunctionEntry* entry = catalogue.functions.head(); entry != nullptr;
         entry = entry->next, ++i) {
      const rapidjson::Value& record = functions[static_cast<rapidjson::SizeType>(i)];
      EXPECT_EQ(std::string(record["name"].GetString(), record["name"].GetStringLength()), entry->name);
      EXPECT_EQ(record["usage"].GetStringLength(), entry->usage.size());
      EXPECT_EQ(record["source"]["line"].GetInt(), i + 1);
    }
  }
}

// The document built without the text holds the values the text parses
// to, member for member and in the same order, on catalogues of every
// record and member: the classic records with escapes, invalid UTF-8 and
// extreme numbers, the documented forms, and a scanned text of the newer
// forms with a class parent, enumerations and a static class whose doc is
// repaired and holds a NUL; each also empty, with and without the newer
// forms.
TEST(CatalogueJson, TheBuiltDocumentIsTheParseOfTheText) {
  auto everyRecord = [](Catalogue& catalogue, RunSettings&) { fillEveryRecordCatalogue(catalogue); };
  auto documentedForms = [](Catalogue& catalogue, RunSettings& settings) {
    fillDocumentedFormsCatalogue(catalogue, settings);
  };
  auto scanned = [](Catalogue& catalogue, RunSettings& settings) {
    settings.newerForms = true;
    ScanState scan(settings);
    scanText(catalogue, scan,
             std::string(kNewerFormsSample) + kParentsAndEnumerations +

                 "IMPLEMENT_STATIC_CLASS(Math, Utilities, \"caf\\xE9 \\0!\");\n"
                 "IMPLEMENT_CO_DATABLOCK_V1(WidgetData);\n"
                 "addField(\"colors\", TypeColorF, Offset(colors, WidgetData), 4, \"\");\n");
    attachFields(catalogue, scan);
    attachMethods(catalogue, scan);
    attachCallbacks(catalogue, scan);
    attachDescriptions(catalogue, scan);
    resolveParents(catalogue, scan);
  };
  auto emptyNewer = [](Catalogue&, RunSettings& settings) { settings.newerForms = true; };
  struct Case {
    const char* what;
    void (*fill)(Catalogue&, RunSettings&);
    std::vector<std::string> holds;  // what the text must hold, so that the case tries it
  };
  const Case cases[] = {
      {"every record",
       everyRecord,
       {R"("enumTable":"&modeTable")", R"("kind":"ClientEvent")", R"("minArgs":-1,"maxArgs":-2147483648)",
        R"("line":4294967295)", R"("source":null)", "\xEF\xBF\xBD"}},
      {"documented forms",
       documentedForms,
       {R"~("arguments":"()")~", R"("static":true)", R"("constant":true)", R"("group":"Console")",
        R"("functionGroups":[{)"}},
      {"scanned newer forms",
       scanned,
       {R"("parent":"ShapeBase")", R"("bitfield":true)", R"("default":"1.5f")", R"("kind":"STATIC")",
        "\\u0000", R"("elementCount":"4")", R"("callbacks":[{"name":"onSpin")"}},
      {"empty", [](Catalogue&, RunSettings&) {}, {R"("functions":[])"}},
      {"empty with the newer forms", emptyNewer, {R"("callbacks":[],"functionGroups":[],"enums":[])"}},
  };
  for (const Case& c : cases) {
    Catalogue catalogue;
    RunSettings settings;
    c.fill(catalogue, settings);
    const std::string text = exportOf(catalogue, settings);
    for (const std::string& part : c.holds) {
      EXPECT_NE(text.find(part), std::string::npos) << c.what << ": " << part << "\n" << text;
    }
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    ASSERT_FALSE(parsed.HasParseError()) << c.what;
    rapidjson::Document built;
    buildCatalogueDocument(catalogue, settings, built);
    rapidjson::StringBuffer builtText;
    rapidjson::Writer<rapidjson::StringBuffer> writer(builtText);
    built.Accept(writer);
    EXPECT_TRUE(built == parsed) << c.what << "\nbuilt:  " << builtText.GetString() << "\ntext:   " << text;
  }
}

}  // namespace

namespace {

// The shipped schema names each list and each kind as the kind rows do: a
// list's key is its kind's jsonKey and its items are defined under the
// kind's name, and the object and event kinds are the rows' names.
TEST(CatalogueJson, ShippedSchemaNamesTheKindsAsTheKindRowsDo) {
  const std::string text = readFile(sourceRoot() + "/schema/catalogue.schema.json");
  rapidjson::Document schema;
  schema.Parse(text.c_str(), text.size());
  ASSERT_FALSE(schema.HasParseError());
  const rapidjson::Value& defs = schema["$defs"];
  for (const RecordKindRow& row : kRecordKindRows) {
    SCOPED_TRACE(std::string(row.name));
    const std::string owner = isMemberKind(row.kind) ? "object" : "";
    const rapidjson::Value& properties =
        owner.empty() ? schema["properties"] : defs[owner.c_str()]["properties"];
    const std::string key(row.jsonKey);
    ASSERT_TRUE(properties.HasMember(key.c_str()));
    EXPECT_EQ(std::string(properties[key.c_str()]["items"]["$ref"].GetString()),
              "#/$defs/" + std::string(row.name));
  }
  auto enumOf = [&defs](const char* def) {
    std::vector<std::string> names;
    for (const rapidjson::Value& name : defs[def]["properties"]["kind"]["enum"].GetArray()) {
      names.push_back(name.GetString());
    }
    return names;
  };
  std::vector<std::string> objectKinds;
  for (const ObjectKindRow& row : kObjectKindRows) {
    objectKinds.emplace_back(row.name);
  }
  std::vector<std::string> eventKinds;
  for (const EventKindRow& row : kEventKindRows) {
    eventKinds.emplace_back(row.name);
  }
  EXPECT_EQ(enumOf("object"), objectKinds);
  EXPECT_EQ(enumOf("event"), eventKinds);
}

}  // namespace
