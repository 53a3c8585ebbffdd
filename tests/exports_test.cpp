// The exports of full runs on the fixture tree (tests/export/tree):
// catalogue.json read back by rapidjson's parser against hand-written
// records, sources and diagnostics; outputs that stay as they are without
// the new keys; files that cannot be created or written; and the diagnostics
// that only arise from what the run goes on to write.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "driver/program.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/page_test_support.h"
#include "tests/support/test_util.h"

namespace fs = std::filesystem;

namespace {

std::string fixtureTree() { return sourceRoot() + "/tests/export/tree"; }

// The exit status of a run that writes the fixture's site. A Windows file
// name cannot hold the carriage return of one fixture name, so there that
// page cannot be created.
#ifdef _WIN32
constexpr int kSiteRunExit = 1;
#else
constexpr int kSiteRunExit = 0;
#endif

std::string textOf(const rapidjson::Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "<not a text>";
}

std::string intOf(const rapidjson::Value& value) {
  return value.IsInt() ? std::to_string(value.GetInt()) : "<not an integer>";
}

std::vector<std::string> keysOf(const rapidjson::Value& object) {
  std::vector<std::string> keys;
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
    keys.push_back(textOf(member->name));
  }
  return keys;
}

// A run of the program in a scratch directory on the fixture tree, with the
// configuration lines given after SOURCEDIR and DOCDIR (the output goes to
// out/ in the scratch directory).
struct FixtureRun {
  explicit FixtureRun(const std::string& settings, const RunOptions& options = {},
                      const std::string& tree = {}) {
    writeFile(dir / "tomewright.cfg", "SOURCEDIR=" + (tree.empty() ? fixtureTree() : tree) +
                                          "\nDOCDIR=" + (dir / "out") + "\nWarnings=0\n" + settings);
    fs::create_directories(dir / "out");
    if (!options.unprivileged && options.fileSizeLimit < 0) {
      result = runTomewright({}, dir.path());
    } else {
      result = runTomewright({}, dir.path(), options);
    }
  }
  std::string out(const std::string& name) const { return dir / ("out/" + name); }

  ScopedTempDir dir;
  RunResult result;
};

// Reads catalogue.json of `run`, valid UTF-8 required.
void parseExport(const FixtureRun& run, rapidjson::Document& document) {
  std::string text = readFile(run.out("catalogue.json"));
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
  ASSERT_FALSE(document.HasParseError())
      << "error " << document.GetParseError() << " at " << document.GetErrorOffset();
  ASSERT_TRUE(document.IsObject());
}

// A record's keys in order, then its values, one text: "key=value|...",
// a source as "file:line", members inside brackets.
std::string describe(const rapidjson::Value& record);

std::string describeValue(const rapidjson::Value& value) {
  if (value.IsString()) {
    return textOf(value);
  }
  if (value.IsInt()) {
    return intOf(value);
  }
  if (value.IsNull()) {
    return "null";
  }
  if (value.IsArray()) {
    std::string text = "[";
    for (const rapidjson::Value& element : value.GetArray()) {
      text += "{" + describe(element) + "}";
    }
    return text + "]";
  }
  if (value.IsObject() && keysOf(value) == std::vector<std::string>{"file", "line"} &&
      value["file"].IsString() && value["line"].IsUint()) {
    return textOf(value["file"]) + ":" + std::to_string(value["line"].GetUint());
  }
  return "<unexpected value>";
}

std::string describe(const rapidjson::Value& record) {
  if (!record.IsObject()) {
    return "<not an object>";
  }
  std::string text;
  for (auto member = record.MemberBegin(); member != record.MemberEnd(); ++member) {
    text += (text.empty() ? "" : "|") + textOf(member->name) + "=" + describeValue(member->value);
  }
  return text;
}

// The descriptions of a list's records, grouped by the file they were read
// from, each group in list order: the order across files is the walk's,
// which the system decides.
std::map<std::string, std::vector<std::string>> byFile(const rapidjson::Value& list) {
  std::map<std::string, std::vector<std::string>> groups;
  for (const rapidjson::Value& record : list.GetArray()) {
    std::string file = record.IsObject() && record.HasMember("source") && record["source"].IsObject()
                           ? textOf(record["source"]["file"])
                           : "<no source>";
    groups[file].push_back(describe(record));
  }
  return groups;
}

// U+FFFD as UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Exports, CatalogueJsonHoldsEveryRecordOfTheFixtureTree) {
  FixtureRun run("OutputJson=1\nOutputJSON=1\nOutputTags=1\n");
  EXPECT_EQ(run.result.exitStatus, kSiteRunExit) << run.result.output;
  rapidjson::Document document;
  parseExport(run, document);
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(keysOf(document),
            (std::vector<std::string>{"format", "version", "generator", "root", "functions", "objects",
                                      "datablocks", "events", "variables", "diagnostics"}));
  EXPECT_EQ(textOf(document["format"]), "tomewright-catalogue");
  EXPECT_EQ(intOf(document["version"]), "1");
  EXPECT_EQ(textOf(document["generator"]), "tomewright " TOMEWRIGHT_VERSION);
  EXPECT_EQ(textOf(document["root"]), fs::canonical(fixtureTree()).make_preferred().string());

  auto at = [](const std::string& file, int line) { return "source=" + file + ":" + std::to_string(line); };
  const std::string functions = "console/functions.cc";
  const std::string widget = "game/widget.cc";
  const std::string data = "game/data.cc";
  const std::string events = "net/events.cc";
  const std::string variables = "console/variables.cpp";

  // Blanks are gone from declaration lines before they are cut into tokens;
  // a carriage return alone stays inside its line.
  EXPECT_EQ(
      byFile(document["functions"]),
      (std::map<std::string, std::vector<std::string>>{
          {functions,
           {"name=spin|returnType=cSpin|minArgs=2|maxArgs=3|usage=\"spin(count,speed)\"|page=spin.html|" +
                at(functions, 4),
            "name=caf\xC3\xA9|returnType=void|minArgs=1|maxArgs=1|usage=\"caf\xC3\xA9()\"|page=caf\xC3\xA9."
            "html|" +
                at(functions, 7),
            "name=bad" + kReplacement + "name|returnType=void|minArgs=-1|maxArgs=2147483647|usage=\"bad" +
                kReplacement + kReplacement + "(x)\"|page=bad" + kReplacement + "name.html|" +
                at(functions, 8),
            "name=path/name|returnType=constchar*|minArgs=1|maxArgs=1|usage=\"a\\\"quoted\\\"\\\\usage\"|"
            "page=path_name.html|" +
                at(functions, 9),
            "name=car\rriage|returnType=void|minArgs=1|maxArgs=1|usage=\"cutbyacarriagereturn\"|"
            "page=car\rriage.html|" +
                at(functions, 10),
            "name=spin|returnType=cSpinAgain|minArgs=1|maxArgs=1|usage=\"spin()\"|page=spin.html|" +
                at(functions, 14)}}}));
  EXPECT_EQ(byFile(document["objects"]),
            (std::map<std::string, std::vector<std::string>>{
                {data,
                 {"name=ScriptObject|kind=CONOBJECT|page=ScriptObject.html|" + at(data, 3) +
                  "|fields=[]|methods=[]"}},
                {widget,
                 {"name=Widget|kind=NETOBJECT|page=Widget.html|" + at(widget, 2) +
                  "|fields=[{name=speed|type=TypeF32|internalName=mSpeed|elementCount=1|enumTable=none|" +
                  at(widget, 6) +
                  "}{name=mode|type=TypeEnum|internalName=mMode|elementCount=1|enumTable=&modeTable|" +
                  at(widget, 7) +
                  "}]|methods=[{name=stop|returnType=void|minArgs=2|maxArgs=2|usage=\"widget.stop()\"|" +
                  at(widget, 11) + "}]"}}}));
  EXPECT_EQ(byFile(document["datablocks"]),
            (std::map<std::string, std::vector<std::string>>{
                {data,
                 {"name=WidgetData|page=WidgetData.html|" + at(data, 2) +
                  "|fields=[{name=colors|type=TypeColorF|internalName=colors|elementCount=4|enumTable=none|" +
                  at(data, 7) +
                  "}]|methods=[{name=reload|returnType=cReload|minArgs=2|maxArgs=2|usage=\"data.reload()\"|" +
                  at(data, 12) + "}]"}}}));
  EXPECT_EQ(byFile(document["events"]),
            (std::map<std::string, std::vector<std::string>>{
                {events,
                 {"name=SimDataBlockEvent|kind=ClientEvent|page=SimDataBlockEvent.html|" + at(events, 2),
                  "name=RemoteCommandEvent|kind=NetEvent|page=RemoteCommandEvent.html|" + at(events, 3),
                  "name=SampleEvent|kind=ServerEvent|page=SampleEvent.html|" + at(events, 4)}}}));
  EXPECT_EQ(byFile(document["variables"]),
            (std::map<std::string, std::vector<std::string>>{
                {variables,
                 {"name=$pref::Video::frameRate|type=TypeS32|internalName=&gFrameRate|page=$pref__Video__"
                  "frameRate.html|" +
                      at(variables, 4),
                  "name=$rate|type=TypeF32|internalName=&gRate|page=$rate.html|" + at(variables, 5)}}}));

  // One diagnostic of each code the fixture gives, in the order of the codes.
  struct ExpectedDiagnostic {
    std::string code;
    std::string name;
    std::string source;
    std::string messagePart;
  };
  const std::vector<ExpectedDiagnostic> expected = {
      {"unknown-key", "OutputJson", "tomewright.cfg:4", "'OutputJSON'"},
      {"unknown-owner", "orphan", at(widget, 8).substr(7), "'Nowhere'"},
      {"hidden-method", "reload", at(data, 12).substr(7), "'WidgetData'"},
      {"page-collision", "spin", at(functions, 14).substr(7), "spin.html"},
      {"tag-skipped", "car\rriage", at(functions, 10).substr(7),
       "this function has a name that holds a tab, carriage return or line feed, which the tags file cannot "
       "hold; it has no tag"},
  };
  const rapidjson::Value& diagnostics = document["diagnostics"];
  ASSERT_EQ(diagnostics.Size(), expected.size());
  for (rapidjson::SizeType i = 0; i < diagnostics.Size(); ++i) {
    const rapidjson::Value& diagnostic = diagnostics[i];
    EXPECT_EQ(keysOf(diagnostic), (std::vector<std::string>{"code", "name", "message", "source"})) << i;
    EXPECT_EQ(textOf(diagnostic["code"]), expected[i].code) << i;
    EXPECT_EQ(textOf(diagnostic["name"]), expected[i].name) << i;
    EXPECT_EQ(describeValue(diagnostic["source"]), expected[i].source) << i;
    EXPECT_NE(textOf(diagnostic["message"]).find(expected[i].messagePart), std::string::npos)
        << textOf(diagnostic["message"]);
  }
}

TEST(Exports, PageAndTagDiagnosticsOnlyForWhatTheRunWrites) {
  struct OutputsCase {
    std::string settings;
    int exitStatus;
    std::vector<std::string> codes;
  };
  const std::vector<OutputsCase> cases = {
      {"OutputJSON=1\n", kSiteRunExit, {"unknown-owner", "hidden-method", "page-collision"}},
      {"OutputJSON=1\nOutputHTML=0\n", 0, {"unknown-owner", "hidden-method"}},
      {"OutputJSON=1\nOutputHTML=0\nOutputTags=1\n", 0, {"unknown-owner", "hidden-method", "tag-skipped"}},
  };
  for (const OutputsCase& c : cases) {
    FixtureRun run(c.settings);
    EXPECT_EQ(run.result.exitStatus, c.exitStatus) << c.settings;
    rapidjson::Document document;
    parseExport(run, document);
    ASSERT_FALSE(HasFatalFailure()) << c.settings;
    std::vector<std::string> codes;
    for (const rapidjson::Value& diagnostic : document["diagnostics"].GetArray()) {
      codes.push_back(textOf(diagnostic["code"]));
    }
    EXPECT_EQ(codes, c.codes) << c.settings;
  }

  // No diagnostic of the tags file when the run cannot enter its output
  // directory and so writes nothing.
  ScopedTempDir dir;
  CurrentDirectoryGuard guard;
  writeFile(dir / "file", "");
  Catalogue catalogue;
  RunSettings settings;
  settings.doTags = true;
  settings.docDir = dir / "file/doc";
  addFunction(catalogue, "");
  page_test::ConsoleCapture console;
  EXPECT_FALSE(writeDocs(catalogue, settings));
  EXPECT_TRUE(catalogue.diagnostics.empty());
}

// With the new keys absent (or off) the console, the files and the exit
// status are those of the same run without the exports; with them on, only
// their setting lines, their "Writing" lines and their files are added.
TEST(Exports, NewKeysAddOnlyTheirOwnLinesAndFiles) {
  const std::string base = "OutputHTML=1\nOutputText=1\n";
  FixtureRun plain(base);
  ASSERT_EQ(plain.result.exitStatus, kSiteRunExit) << plain.result.output;
  const std::string settingsEnd = platformConsole("doTXT set to true\n");
  const std::size_t settingsAt = plain.result.output.find(settingsEnd);
  ASSERT_NE(settingsAt, std::string::npos) << plain.result.output;

  struct KeysCase {
    std::string lines;
    std::string settingLines;
    std::string writingLines;
    std::vector<std::string> files;
  };
  const std::vector<KeysCase> cases = {
      {"OutputJSON=1\nOutputTags=1\n",
       "doJSON set to true\ndoTags set to true\n",
       "Writing catalogue.json\nWriting tags\n",
       {"catalogue.json", "tags"}},
      {"OutputJSON=true\n", "doJSON set to true\n", "Writing catalogue.json\n", {"catalogue.json"}},
      {"OutputTags=1\n", "doTags set to true\n", "Writing tags\n", {"tags"}},
      {"OutputJSON=0\nOutputTags=false\n", "doJSON set to false\ndoTags set to false\n", "", {}},
  };
  for (const KeysCase& c : cases) {
    FixtureRun run(base + c.lines);
    std::string expected = plain.result.output;
    expected.insert(settingsAt + settingsEnd.size(), platformConsole(c.settingLines));
    expected += platformConsole(c.writingLines);
    EXPECT_EQ(run.result.output, expected) << c.lines;
    EXPECT_EQ(run.result.exitStatus, plain.result.exitStatus) << c.lines;

    std::vector<std::string> plainFiles = page_test::filesIn(plain.out(""));
    std::vector<std::string> files = page_test::filesIn(run.out(""));
    std::vector<std::string> expectedFiles = plainFiles;
    expectedFiles.insert(expectedFiles.end(), c.files.begin(), c.files.end());
    std::sort(files.begin(), files.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(files, expectedFiles) << c.lines;
    for (const std::string& name : plainFiles) {
      EXPECT_EQ(readFile(run.out(name)), readFile(plain.out(name))) << name << " with " << c.lines;
    }
  }
}

// A file of the exports that cannot be created, or whose writing fails,
// has its console line and makes the exit status 1; the run goes on.
TEST(Exports, FailedExportFilesAreReportedAndTheRunGoesOn) {
  const std::string settings = "OutputHTML=0\nOutputJSON=1\nOutputTags=1\n";
  FixtureRun clean(settings);
  ASSERT_EQ(clean.result.exitStatus, 0) << clean.result.output;
  const std::string cleanTags = readFile(clean.out("tags"));
  const std::string cleanJson = readFile(clean.out("catalogue.json"));

  struct BlockedCase {
    std::string blocked;
    std::string other;
    std::string consoleEnd;
  };
  const std::vector<BlockedCase> cases = {
      {"catalogue.json", "tags", "Writing catalogue.json\nOutfile creation failed\nWriting tags\n"},
      {"tags", "catalogue.json", "Writing catalogue.json\nWriting tags\nOutfile creation failed\n"},
  };
  for (const BlockedCase& c : cases) {
    ScopedTempDir dir;
    writeFile(dir / ("out/" + c.blocked + "/keep"), "");
    writeFile(dir / "tomewright.cfg",
              "SOURCEDIR=" + fixtureTree() + "\nDOCDIR=" + (dir / "out") + "\nWarnings=0\n" + settings);
    RunResult result = runTomewright({}, dir.path());
    EXPECT_EQ(result.exitStatus, 1) << c.blocked;
    const std::string end = platformConsole("----------------------------\n" + c.consoleEnd);
    ASSERT_GE(result.output.size(), end.size()) << result.output;
    EXPECT_EQ(result.output.substr(result.output.size() - end.size()), end) << c.blocked;
    // The other file does not depend on what became of this one, except
    // that the export names no output file: both hold what a clean run wrote.
    EXPECT_EQ(readFile(dir / ("out/" + c.other)), c.other == "tags" ? cleanTags : cleanJson) << c.blocked;
  }

#ifndef _WIN32  // the file-size limit is a POSIX resource limit
  ScopedTempDir big;
  std::string source;
  for (int i = 0; i < 200; ++i) {
    source += "ConsoleFunction(function" + std::to_string(i) + ", void, 1, 1, \"usage\")\n";
  }
  writeFile(big / "src/a.cc", source);
  RunOptions limited;
  limited.fileSizeLimit = 4096;
  FixtureRun run(settings, limited, big / "src");
  EXPECT_EQ(run.result.exitStatus, 1) << run.result.output;
  const std::string end =
      "Writing catalogue.json\nOutfile write failed: catalogue.json\nWriting tags\nOutfile write failed: "
      "tags\n";
  ASSERT_GE(run.result.output.size(), end.size()) << run.result.output;
  EXPECT_EQ(run.result.output.substr(run.result.output.size() - end.size()), end);
#endif
}

}  // namespace
