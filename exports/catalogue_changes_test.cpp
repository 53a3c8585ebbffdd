// The comparison of two catalogues: tables of small catalogue pairs written
// by hand (each kind added, removed and changed, members absent on one side,
// names twice, classes gone with their members, an empty earlier catalogue,
// the order of the lists), every input that is no catalogue, the files it
// reads, and the bytes of changes.json.
#include "exports/catalogue_changes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "exports/catalogue_json.h"
#include "exports/changes_json.h"
#include "platform/output_file.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/test_util.h"

namespace {

// A catalogue of format 1 holding `lists` (members of the top object, without
// the braces).
std::string catalogueOf(const std::string& lists) {
  // The comma goes in only before a non-empty list, since a trailing one is not valid JSON: an
  // earlier text would then be refused, and a newer one would silently compare as empty. The raw
  // strings use the delimiter ~ because JSON such as "(a)" holds the two characters that would end
  // a plain raw string.
  return R"~({"format":"tomewright-catalogue","version":1,"generator":"tomewright 0.0.9","root":"/old")~" +
         std::string(lists.empty() ? "" : ",") + lists + "}";
}

// The report as lines: "+ kind name", "- kind name", "~ kind name member old new ...", a
// member's name as Class::name.
std::vector<std::string> linesOf(const ApiChanges& changes) {
  // Removed entries come first, then changed, then added, whatever order the report is written in
  // elsewhere; the expected lists of the tests follow this order. Inside each group the order is
  // that of the ApiChanges list itself, so a wrongly sorted list fails too.
  std::vector<std::string> lines;
  auto label = [](const ApiChangeEntry& entry) {
    return entry.kind + " " + (entry.isMember ? entry.className + "::" : std::string()) + entry.name;
  };
  for (const ApiChangeEntry& entry : changes.removed) {
    lines.push_back("- " + label(entry));
  }
  for (const ApiChangeEntry& entry : changes.changed) {
    std::string line = "~ " + label(entry);
    // Changes are listed in the order of the kind's member table, not of the JSON. Both values are
    // JSON texts, so a string keeps its quotes and a number has none: returnType "void" "S32" but
    // minArgs 1 2.
    for (const ApiMemberChange& change : entry.changes) {
      line += " " + change.member + " " + change.oldJson + " " + change.newJson;
    }
    lines.push_back(line);
  }
  for (const ApiChangeEntry& entry : changes.added) {
    lines.push_back("+ " + label(entry));
  }
  return lines;
}

// Works on copies, because the in-place parse writes into its buffers and the arguments are const.
// The report holds strings of its own, so the lines stay valid after the buffers are gone. A
// refused comparison is reported with EXPECT_TRUE, since the ASSERT macros cannot be used in a
// function that returns a value.
std::vector<std::string> compared(const std::string& before, const std::string& after) {
  std::string oldText = before;
  std::string newText = after;
  ApiChanges changes;
  std::string reason;
  EXPECT_TRUE(compareCatalogueTexts(oldText, newText, changes, reason)) << reason;
  return linesOf(changes);
}

// One row of the table. Both sides are given without the outer braces, as catalogueOf takes them,
// so an empty string stands for a catalogue with no lists at all.
struct PairCase {
  const char* what;
  std::string before;  // the lists of the earlier catalogue
  std::string after;   // the lists of the run's
  // The lines in linesOf's order. A line with a NUL inside needs its length spelled out, or the
  // string would end at the NUL: "+ function " is 11 bytes and "ab\0c" is 4, hence the 15 in the
  // byte order case.
  std::vector<std::string> expected;
};

// Matches whole lists of lines, so an extra, missing or misplaced entry fails as well as a wrong
// value. The newer text of a row has to be valid JSON: one that does not parse is not refused but
// compared as an empty catalogue, so a slip there shows up as unexpected removals.
TEST(CatalogueChanges, PairsOfCatalogues) {
  // An array "callbacks" at the top, even an empty one, marks a catalogue as written with the
  // newer forms, and only there does a missing "static" or "constant" mean false. For W::m the
  // earlier side has the array and no flag, which gives false to true; in the row after it the
  // earlier side has no such array, and the same gap for $a gives nothing.
  const PairCase cases[] = {
      {"identical catalogues",
       R"~("functions":[{"name":"echo","returnType":"void","minArgs":1,"maxArgs":0}])~",
       R"~("functions":[{"name":"echo","returnType":"void","minArgs":1,"maxArgs":0}])~",
       {}},
      {"a flag that a catalogue of the newer forms leaves out is false there",
       R"~("objects":[{"name":"W","kind":"CONOBJECT","methods":[{"name":"m","form":"ConsoleMethodWithDocs"},)~"
       R"~({"name":"s","static":true}]}],"variables":[{"name":"$a"},{"name":"$b","constant":true}],)~"
       R"~("callbacks":[])~",
       R"~("objects":[{"name":"W","kind":"CONOBJECT","methods":[{"name":"m","static":true},{"name":"s"}]}],)~"
       R"~("variables":[{"name":"$a","constant":true},{"name":"$b"}],"callbacks":[])~",
       {"~ method W::m static false true", "~ method W::s static true false",
        "~ variable $a constant false true", "~ variable $b constant true false"}},
      {"a flag left out by a catalogue written without the newer forms is not compared",
       R"~("variables":[{"name":"$a"}])~",
       R"~("variables":[{"name":"$a","constant":true}],"callbacks":[])~",
       {}},
      {"a function added and one removed",
       R"~("functions":[{"name":"gone"}])~",
       R"~("functions":[{"name":"fresh"}])~",
       {"- function gone", "+ function fresh"}},
      {"every compared member of a function, in the order the kind lists them",
       R"~("functions":[{"name":"f","static":true,"maxArgs":3,"minArgs":1,"arguments":"(a)",)~"
       R"~("parameters":[{"type":"S32","name":"a"}],"returnType":"void"}])~",
       R"~("functions":[{"name":"f","returnType":"S32","parameters":[{"type":"S32","name":"a","default":"0"}],)~"
       R"~("arguments":"(a, b)","minArgs":2,"maxArgs":4,"static":false}])~",
       {R"~(~ function f returnType "void" "S32" parameters [{"type":"S32","name":"a"}] )~"
        R"~([{"type":"S32","name":"a","default":"0"}] arguments "(a)" "(a, b)" minArgs 1 2 maxArgs 3 4 )~"
        R"~(static true false)~"}},
      {"parameters in another order",
       R"~("functions":[{"name":"f","parameters":[{"type":"S32","name":"a"},{"type":"F32","name":"b"}]}])~",
       R"~("functions":[{"name":"f","parameters":[{"type":"F32","name":"b"},{"type":"S32","name":"a"}]}])~",
       {R"~(~ function f parameters [{"type":"S32","name":"a"},{"type":"F32","name":"b"}] )~"
        R"~([{"type":"F32","name":"b"},{"type":"S32","name":"a"}])~"}},
      {"a member absent on either side is not compared",
       R"~("functions":[{"name":"f","returnType":"void","parameters":[]},{"name":"g","static":true}])~",
       R"~("functions":[{"minArgs":1,"name":"f"},{"name":"g"}])~",
       {}},
      {"docs, summaries, usage, groups, pages, forms and sources are no API",
       R"~("functions":[{"name":"f","doc":"a","summary":"a","usage":"f()","group":"G","page":"f.html",)~"
       R"~("form":"ConsoleFunction","source":{"file":"a.cc","line":1}}])~",
       R"~("functions":[{"name":"f","doc":"b","summary":"b","usage":"f(x)","group":"H","page":"g.html",)~"
       R"~("form":"DefineEngineFunction","source":{"file":"b.cc","line":9}}])~",
       {}},
      {"classes of each list: kind and parent",
       R"~("objects":[{"name":"W","kind":"CONOBJECT","parent":"SimObject"},{"name":"Old","kind":"CONOBJECT"}],)~"
       R"~("datablocks":[{"name":"WD"}],"events":[{"name":"E","kind":"ServerEvent"}])~",
       R"~("objects":[{"name":"W","kind":"NETOBJECT","parent":"NetObject"},{"name":"New","kind":"STATIC"}],)~"
       R"~("datablocks":[{"name":"WD","parent":"GameBaseData"}],"events":[{"name":"E","kind":"NetEvent"}])~",
       {"- object Old", R"~(~ object W kind "CONOBJECT" "NETOBJECT" parent "SimObject" "NetObject")~",
        R"~(~ event E kind "ServerEvent" "NetEvent")~", "+ object New"}},
      {"an object and a datablock of one name are two classes",
       R"~("objects":[{"name":"W","kind":"CONOBJECT"}])~",
       R"~("datablocks":[{"name":"W"}])~",
       {"- object W", "+ datablock W"}},
      {"fields, methods and callbacks of a class",
       R"~("objects":[{"name":"W","fields":[{"name":"speed","type":"TypeF32","elementCount":"1","enumTable":"none",)~"
       R"~("internalName":"mSpeed"},{"name":"gone","type":"TypeS32"}],"methods":[{"name":"spin","returnType":"void",)~"
       R"~("minArgs":2,"maxArgs":2}],"callbacks":[{"name":"onSpun","returnType":"void","parameters":[]}]}])~",
       R"~("objects":[{"name":"W","fields":[{"name":"speed","type":"TypeS32","elementCount":"4",)~"
       R"~("enumTable":"gModes","internalName":"mOther"}],"methods":[{"name":"spin","returnType":"bool",)~"
       R"~("minArgs":2,"maxArgs":2},{"name":"stop"}],"callbacks":[{"name":"onSpun","returnType":"void",)~"
       R"~("parameters":[{"type":"S32","name":"turns"}]}]}])~",
       {"- field W::gone", R"~(~ method W::spin returnType "void" "bool")~",
        R"~(~ callback W::onSpun parameters [] [{"type":"S32","name":"turns"}])~",
        R"~(~ field W::speed type "TypeF32" "TypeS32" elementCount "1" "4" enumTable "none" "gModes")~",
        "+ method W::stop"}},
      {"a member moves between an object and a datablock of its class's name: the same member",
       R"~("objects":[{"name":"W","methods":[{"name":"m","returnType":"void"}]}],"datablocks":[{"name":"W"}])~",
       R"~("objects":[{"name":"W"}],"datablocks":[{"name":"W","methods":[{"name":"m","returnType":"S32"}]}])~",
       {R"~(~ method W::m returnType "void" "S32")~"}},
      {"a class removed and one added with their members: only the classes",
       R"~("objects":[{"name":"Gone","fields":[{"name":"a"}],"methods":[{"name":"b"}],"callbacks":[{"name":"c"}]}])~",
       R"~("datablocks":[{"name":"Fresh","fields":[{"name":"a"}],"methods":[{"name":"b"}]}])~",
       {"- object Gone", "+ datablock Fresh"}},
      {"a member of a class that only another list names is still a member",
       R"~("objects":[{"name":"W"}],"events":[{"name":"X"}])~",
       R"~("objects":[{"name":"X","methods":[{"name":"m"}]},{"name":"W"}])~",
       {"- event X", "+ object X", "+ method X::m"}},
      {"global callbacks, variables and enumerations",
       R"~("callbacks":[{"name":"onStart","returnType":"void"},{"name":"onGone"}],)~"
       R"~("variables":[{"name":"$a","type":"TypeS32","constant":true,"internalName":"&a"}],)~"
       R"~("enums":[{"name":"Mode","bitfield":false,"doc":"x","values":[{"name":"A","value":"0"},{"name":"B","value":"1"}]}])~",
       R"~("callbacks":[{"name":"onStart","returnType":"bool"}],)~"
       R"~("variables":[{"name":"$a","type":"TypeF32","internalName":"&b"},{"name":"$b","type":"TypeS32"}],)~"
       R"~("enums":[{"name":"Mode","bitfield":true,"doc":"y","values":[{"name":"A","value":"4"},{"name":"C","value":"1"}]},{"name":"Flags"}])~",
       {"- callback onGone", R"~(~ callback onStart returnType "void" "bool")~",
        R"~(~ variable $a type "TypeS32" "TypeF32" constant true false)~",
        R"~(~ enum Mode bitfield false true values ["A","B"] ["A","C"])~", "+ variable $b", "+ enum Flags"}},
      {"an enumeration's values renumbered or redocumented only: no change",
       R"~("enums":[{"name":"Mode","values":[{"name":"A","value":"0","doc":"a"}]}])~",
       R"~("enums":[{"name":"Mode","values":[{"name":"A","value":"7","doc":"b"}]}])~",
       {}},
      {"a name twice: the first record stands for it",
       R"~("functions":[{"name":"dup","returnType":"void"},{"name":"dup","returnType":"S32"}])~",
       R"~("functions":[{"name":"dup","returnType":"bool"},{"name":"dup","returnType":"void"}])~",
       {R"~(~ function dup returnType "void" "bool")~"}},
      {"a member twice in its class: the first stands",
       R"~("objects":[{"name":"W","methods":[{"name":"m","returnType":"void"},{"name":"m","returnType":"S32"}]}])~",
       R"~("objects":[{"name":"W","methods":[{"name":"m","returnType":"void"}]}])~",
       {}},
      {"a global callback and a function of one name are two entries",
       R"~("functions":[{"name":"on"}])~",
       R"~("callbacks":[{"name":"on"}])~",
       {"- function on", "+ callback on"}},
      {"an empty earlier catalogue: everything added, in the report's order, members with their new classes",
       "",
       R"~("functions":[{"name":"zeta"},{"name":"Alpha"},{"name":"alpha"}],"variables":[{"name":"$v"}],)~"
       R"~("objects":[{"name":"b","methods":[{"name":"z"},{"name":"a"}],"fields":[{"name":"f"}]},{"name":"B"}],)~"
       R"~("datablocks":[{"name":"D"}],"events":[{"name":"E"}],"enums":[{"name":"N"}],"callbacks":[{"name":"g"}])~",
       {"+ object B", "+ object b", "+ datablock D", "+ event E", "+ function Alpha", "+ function alpha",
        "+ function zeta", "+ callback g", "+ variable $v", "+ enum N"}},
      {"members added and removed in a class on both sides, in the report's order",
       R"~("objects":[{"name":"b","fields":[{"name":"old"}]}])~",
       R"~("objects":[{"name":"b","methods":[{"name":"z"},{"name":"a"}],"fields":[{"name":"f"}]},{"name":"B"}])~",
       {"- field b::old", "+ object B", "+ method b::a", "+ method b::z", "+ field b::f"}},
      {"names in byte order: shared first eight bytes, prefixes, high bytes, a NUL",
       "",
       "\"functions\":[{\"name\":\"abcdefghZ\"},{\"name\":\"abcdefgh\"},{\"name\":\"\xC3\xA9\"},{\"name\":"
       "\"abcdefghA\"},"
       "{\"name\":\"ab\\u0000c\"},{\"name\":\"ab\"},{\"name\":\"B\"},{\"name\":\"abcdefgh\"},{\"name\":\"\"}]"
       ","
       "\"objects\":[{\"name\":\"W\",\"methods\":[{\"name\":\"m\"}]},{\"name\":\"V\",\"methods\":[{\"name\":"
       "\"z\"}]}]",
       {"+ object V", "+ object W", "+ function ", "+ function B", "+ function ab",
        std::string("+ function ab\0c", 15), "+ function abcdefgh", "+ function abcdefghA",
        "+ function abcdefghZ", "+ function \xC3\xA9"}},
      {"everything removed against an empty run",
       R"~("functions":[{"name":"f"}],"objects":[{"name":"W","methods":[{"name":"m"}]}])~",
       "",
       {"- object W", "- function f"}},
      {"lists that are no arrays and records that are no named objects count for nothing",
       R"~("functions":{"name":"f"},"objects":[3,{"kind":"CONOBJECT"},{"name":7}],"variables":null)~",
       R"~("functions":[{"name":"f"}],"objects":[{"name":"W","methods":"none"}])~",
       {"+ object W", "+ function f"}},
  };
  // In the byte order row, "abcdefgh", "abcdefghA" and "abcdefghZ" have equal eight-byte prefixes,
  // so only the comparison of the full names orders them, while "ab" and "ab\0c" already differ in
  // the fourth byte. The name starting with byte C3 comes last because bytes count as unsigned.
  // The second "abcdefgh" is dropped as a repeated identity.
  for (const PairCase& c : cases) {
    // EXPECT_EQ lets the remaining rows run after a failure, and the row's description tells which
    // one failed.
    EXPECT_EQ(compared(catalogueOf(c.before), catalogueOf(c.after)), c.expected) << c.what;
  }
}

// An entry takes its source from the record it is built from: the earlier record for a removed
// entry, the newer one for an added or changed entry.
TEST(CatalogueChanges, SourcesOfTheNewRecordButForRemovedOnes) {
  // The return type of "kept" differs between the sides only to get it into the changed list; a
  // difference in source alone is not a change.
  std::string oldText =
      catalogueOf(R"~("functions":[{"name":"gone","source":{"file":"old.cc","line":3}},)~"
                  R"~({"name":"kept","returnType":"void","source":{"file":"old.cc","line":4}}])~");
  std::string newText = catalogueOf(
      R"~("functions":[{"name":"kept","returnType":"S32","source":{"file":"new.cc","line":8}},{"name":"fresh"}])~");
  ApiChanges changes;
  std::string reason;
  // Fatal on failure, as are the size checks below, because the lines after them index into the
  // lists.
  ASSERT_TRUE(compareCatalogueTexts(oldText, newText, changes, reason));
  ASSERT_EQ(changes.removed.size(), 1u);
  // This is the parsed object written out again without spaces. It is kept only for an object of
  // exactly two members, a text "file" and an unsigned "line"; any other shape gives "null".
  EXPECT_EQ(changes.removed[0].sourceJson, R"~({"file":"old.cc","line":3})~");
  EXPECT_EQ(changes.removed[0].sourceText, "old.cc:3");
  ASSERT_EQ(changes.changed.size(), 1u);
  EXPECT_EQ(changes.changed[0].sourceJson, R"~({"file":"new.cc","line":8})~");
  ASSERT_EQ(changes.added.size(), 1u);
  // A record without a source gives the JSON literal null, but an empty display text.
  EXPECT_EQ(changes.added[0].sourceJson, "null");
  EXPECT_EQ(changes.added[0].sourceText, "");
}

// Checks the display texts, which differ from the JSON texts: strings lose their quotes, and a
// parameter list is written like a signature.
TEST(CatalogueChanges, WhatTheSiteShowsOfAValue) {
  // The second parameter has an empty name, which must add neither a name nor a space after its
  // type.
  std::string oldText = catalogueOf(
      R"~("functions":[{"name":"f","returnType":"void","parameters":[{"type":"S32","name":"index","default":"0"},)~"
      R"~({"type":"F32","name":""}],"minArgs":1}])~");
  std::string newText =
      catalogueOf(R"~("functions":[{"name":"f","returnType":"a<b>","parameters":[],"minArgs":2}])~");
  ApiChanges changes;
  std::string reason;
  ASSERT_TRUE(compareCatalogueTexts(oldText, newText, changes, reason));
  ASSERT_EQ(changes.changed.size(), 1u);
  // The indexes below follow the order of a function's compared members: returnType, parameters,
  // then minArgs. The ones between and after them, such as "arguments" and "maxArgs", are absent
  // from both records and take no place.
  const std::vector<ApiMemberChange>& members = changes.changed[0].changes;
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].oldText, "void");
  // The comparison hands the angle brackets on unescaped, so whoever puts this text into markup
  // has to escape it.
  EXPECT_EQ(members[0].newText, "a<b>");
  // Built as "S32", then " index", then " = 0"; the separator ", " comes before the second
  // parameter, which is its type alone.
  EXPECT_EQ(members[1].oldText, "(S32 index = 0, F32)");
  // An empty array still gives the pair of parentheses, not the JSON text [].
  EXPECT_EQ(members[1].newText, "()");
  EXPECT_EQ(members[2].oldText, "1");
  EXPECT_EQ(members[2].newText, "2");
}

TEST(CatalogueChanges, GeneratorAndRootOfEachSide) {
  // The number 1 as "format" is enough by itself, with no "version"; the text form on the other
  // side goes with "version" 1.
  std::string oldText = R"~({"format":1})~";
  std::string newText =
      R"~({"format":"tomewright-catalogue","version":1,"generator":"tomewright 1.0","root":"/n"})~";
  ApiChanges changes;
  std::string reason;
  ASSERT_TRUE(compareCatalogueTexts(oldText, newText, changes, reason));
  // A missing text becomes the JSON literal null rather than an empty string, so it can stand as a
  // value in a JSON document.
  EXPECT_EQ(changes.oldGeneratorJson, "null");
  EXPECT_EQ(changes.oldRootJson, "null");
  EXPECT_EQ(changes.newGeneratorJson, R"~("tomewright 1.0")~");
  EXPECT_EQ(changes.newRootJson, R"~("/n")~");
}

// Each input is the earlier side, against a newer side that is valid, so the refusal can only come
// from the earlier one.
TEST(CatalogueChanges, InputsThatAreNoCatalogue) {
  // These fail at different steps: some are not JSON, some are JSON but no object, some have a
  // wrong or incomplete format. C3 28 is broken UTF-8, refused because the parse validates the
  // encoding; it stands in an ordinary literal since raw strings do not read escapes. In the input
  // with a NUL, the part before it is a complete catalogue, and an in-place parse would stop there
  // and accept it, so the search for a NUL has to come first.
  const std::string inputs[] = {
      "",
      "not json",
      "[]",
      "\"text\"",
      R"~({"format":2})~",
      R"~({"format":"1"})~",
      R"~({"version":1})~",
      R"~({"format":"tomewright-catalogue"})~",
      R"~({"format":"tomewright-catalogue","version":2})~",
      R"~({"format":"tomewright-catalogue","version":1} trailing)~",
      R"~({"format":"tomewright-catalogue","version":1,"functions":[{"name":"a)~"
      "\xC3\x28"
      R"~("}]})~",
      std::string(R"~({"format":1})~") + std::string(1, '\0') + "x",
      R"~({"format":1,"functions":[)~",
  };
  for (const std::string& input : inputs) {
    std::string oldText = input;
    std::string newText = catalogueOf("");
    ApiChanges changes;
    // A marker for the rule that a refused comparison leaves the report as it was: the format is
    // checked before the first member is filled.
    changes.oldRootJson = "kept";
    std::string reason;
    EXPECT_FALSE(compareCatalogueTexts(oldText, newText, changes, reason)) << input;
    // The words are written out instead of using kNotACatalogue, so changing the constant's text
    // fails here.
    EXPECT_EQ(reason, "not a catalogue of format 1") << input;
    EXPECT_EQ(changes.oldRootJson, "kept") << input;
  }
}

// Covers both sources of a reason: the system's own when opening or reading fails, and the fixed
// text when the bytes arrive but are no catalogue.
TEST(CatalogueChanges, FilesThatCannotBeRead) {
  ScopedTempDir dir;
  Catalogue catalogue;
  RunSettings settings;
  ApiChanges changes;
  std::string reason;
  EXPECT_FALSE(compareWithCatalogueFile(catalogue, settings, dir / "missing.json", changes, reason));
  EXPECT_EQ(reason, "No such file or directory");
  // The system's own reason for a directory: Windows refuses to open one.
  EXPECT_FALSE(compareWithCatalogueFile(catalogue, settings, dir.path(), changes, reason));
#ifdef _WIN32
  EXPECT_EQ(reason, "Permission denied");
#else
  // The reason of a failed open and that of a failed read are both passed on unchanged, so this
  // holds whichever of the two steps refuses the directory.
  EXPECT_EQ(reason, "Is a directory");
#endif
  // This file reads without error, so the failure comes from the parse that follows.
  writeFile(dir / "plain.txt", "spin\n");
  EXPECT_FALSE(compareWithCatalogueFile(catalogue, settings, dir / "plain.txt", changes, reason));
  EXPECT_EQ(reason, "not a catalogue of format 1");
}

// The earlier side comes from a file and the newer one from the Catalogue object, through the
// document built in memory.
TEST(CatalogueChanges, AFileComparedWithTheRunsOwnExport) {
  ScopedTempDir dir;
  Catalogue catalogue;
  RunSettings settings;
  // Reaches the report as the newer side's root, which the last check of this test reads.
  catalogue.scanRoot = "/tree";
  auto function = std::make_unique<FunctionEntry>();
  function->name = "echo";
  function->returnType = "S32";
  // Both argument counts equal those in the file, so the return type is the one difference
  // expected. Other members the export writes for "echo" are missing from the file's record and so
  // are not compared; a flag is not either, as the file has no "callbacks" array.
  function->minArgs = 0;
  function->maxArgs = 0;
  // The entry is handed over here, so its fields have to be set before this line.
  catalogue.functions.append(std::move(function));
  // "$gone" has no counterpart in the catalogue above, which makes it the removed entry.
  writeFile(dir / "old.json",
            catalogueOf(R"~("functions":[{"name":"echo","returnType":"void","minArgs":0,"maxArgs":0}],)~"
                        R"~("variables":[{"name":"$gone"}])~"));
  ApiChanges changes;
  std::string reason;
  ASSERT_TRUE(compareWithCatalogueFile(catalogue, settings, dir / "old.json", changes, reason)) << reason;
  EXPECT_EQ(linesOf(changes),
            (std::vector<std::string>{"- variable $gone", R"~(~ function echo returnType "void" "S32")~"}));
  EXPECT_EQ(changes.newRootJson, R"~("/tree")~");
}

// The run's own export, written to a file and compared with the run: every
// record of the one pairs with its namesake in the document the run builds,
// and nothing is added, removed or changed.
TEST(CatalogueChanges, TheRunsOwnExportComparesEqual) {
  ScopedTempDir dir;
  Catalogue catalogue;
  RunSettings settings;
  // Fills the settings along with the catalogue; the same pair then has to go to both the writer
  // and the comparison, or the two sides could differ.
  fillDocumentedFormsCatalogue(catalogue, settings);
  std::string text;
  OutputFile out;
  // The output goes to the string through its address; the string is declared first and therefore
  // outlives the writer.
  out.openMemory(&text);
  writeCatalogueDocument(catalogue, settings, out);
  out.close();
  writeFile(dir / "old.json", text);
  ApiChanges changes;
  // A leftover entry from an imagined earlier use: the comparison has to clear the lists before
  // filling them, or this one would appear as an added line below.
  changes.added.emplace_back();
  std::string reason;
  ASSERT_TRUE(compareWithCatalogueFile(catalogue, settings, dir / "old.json", changes, reason)) << reason;
  // One check for all three lists, since linesOf puts removed, changed and added entries into the
  // same result.
  EXPECT_EQ(linesOf(changes), std::vector<std::string>{});
  // The earlier root went through the file and the newer one comes straight from the built
  // document; naming the value also rules out that both are null.
  EXPECT_EQ(changes.oldRootJson, R"~("/home/u/engine")~");
  EXPECT_EQ(changes.newRootJson, R"~("/home/u/engine")~");
  // Compared with each other and not with a literal, so the test does not depend on the program's
  // version.
  EXPECT_EQ(changes.oldGeneratorJson, changes.newGeneratorJson);
}

// Fills the report by hand, so that only the writing is under test and not the comparison.
TEST(ChangesJson, TheDocumentsBytes) {
  ApiChanges changes;
  // The members ending in Json hold finished JSON, quotes included, and appear in the document as
  // they are; that is why "null" below comes out as a bare null.
  changes.oldGeneratorJson = R"~("tomewright 0.0.9")~";
  changes.oldRootJson = "null";
  changes.newGeneratorJson = R"~("tomewright 0.1.0")~";
  changes.newRootJson = R"~("/n")~";
  changes.added.push_back({"method", "stop", true, "W", R"~({"file":"w.cc","line":2})~", "w.cc:2", {}});
  // Not a member of a class: the expected text has no "class" key for it, while "source" is still
  // written, as null.
  changes.removed.push_back({"function", "gone", false, "", "null", "", {}});
  // Each change gives the member, the old and new JSON, then the old and new display texts. The
  // quote inside the new type is escaped in its JSON form and plain in its display form, so mixing
  // up the two would change the bytes.
  changes.changed.push_back({"field",
                             "speed",
                             true,
                             "W",
                             R"~({"file":"w.cc","line":1})~",
                             "w.cc:1",
                             {{"type", R"~("TypeF32")~", R"~("Type\"S32")~", "TypeF32", "Type\"S32"},
                              {"minArgs", "1", "2", "1", "2"}}});
  // Pins the order of the keys, the unquoted numbers and the closing newline. The display texts,
  // such as "w.cc:1", have no place in this document. The outer "generator" is the running
  // program's, apart from those of the two sides.
  EXPECT_EQ(changesDocument(changes),
            "{\"format\":1,\"generator\":\"tomewright " TOMEWRIGHT_VERSION
            "\","
            "\"old\":{\"generator\":\"tomewright 0.0.9\",\"root\":null},"
            "\"new\":{\"generator\":\"tomewright 0.1.0\",\"root\":\"/n\"},"
            "\"added\":[{\"kind\":\"method\",\"name\":\"stop\",\"class\":\"W\",\"source\":{\"file\":\"w.cc\","
            "\"line\":2}}],"
            "\"removed\":[{\"kind\":\"function\",\"name\":\"gone\",\"source\":null}],"
            "\"changed\":[{\"kind\":\"field\",\"name\":\"speed\",\"class\":\"W\",\"source\":{\"file\":\"w."
            "cc\",\"line\":1},"
            "\"changes\":[{\"member\":\"type\",\"old\":\"TypeF32\",\"new\":\"Type\\\"S32\"},"
            "{\"member\":\"minArgs\",\"old\":1,\"new\":2}]}]}\n");
}

}  // namespace
