// The tags file: its bytes for a catalogue whose lines sort on every kind of
// byte difference, the records it leaves out with their diagnostics, and
// the path that leads from the tags file to the sources.
#include "exports/tags_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/class_hierarchy.h"
#include "catalogue/scan_state.h"
#include "platform/output_file.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/scan_text.h"

namespace {

// Checks the tags writer by comparing whole documents, byte for byte, with expected text.
// Catalogues are filled by hand with the builders or by scanning a short source, then go through
// tagsBytes, which runs writeTagsDocument into a string in memory. The fixture's records serve two
// tests, one for the lines written and one for the diagnostics of the records left out, so a
// change to its constructor changes both expectations. Positions are a file number and a line, and
// the number indexes the catalogue's sourceFiles. The prefix rule is tested apart from any
// catalogue, and a randomized test compares the writer with a plain sort.
template <typename Entry>
Entry* withSource(Entry* entry, uint32_t file, uint32_t line) {
  entry->source = sourceAt(file, line);
  return entry;
}

// The bytes of the tags file written for the catalogue, its sources named
// behind the prefix.
std::string tagsBytes(const Catalogue& catalogue, const std::string& prefix) {
  // Declared before the output file that writes into it, so it is destroyed after it.
  std::string bytes;
  OutputFile out;
  out.openMemory(&bytes);
  writeTagsDocument(catalogue, prefix, out);
  // The document arrives in chunks, so the string is returned only once the output has been
  // closed.
  out.close();
  return bytes;
}

// Records that sort by every kind of difference (a shorter name, a byte
// below the tab, letter case, bytes above ASCII, the file, the line's
// digits), and records that the tags file must leave out.
class TagsFile : public ::testing::Test {
 protected:
  TagsFile() {
    catalogue_.scanRoot = "/home/u/engine";
    // The third path holds a tab. A record placed in file 2 is therefore left out even when its
    // own name is fine.
    catalogue_.sourceFiles = {"console/f.cc", "game/w.cc", "odd\tdir/x.cc"};
    function("spin", 0, 12);
    function("spin", 0, 4);
    function("spinner", 0, 1);
    // The byte 0x01 sorts below every printable letter, so this name must come out ahead of
    // "speed" and "spin". The escape ends at "n", which is no hexadecimal digit.
    function("sp\x01n", 0, 2);
    function("Zeta", 0, 3);
    // The first byte is 0xC3. Compared as a signed char it would be negative and sort first;
    // compared unsigned it must come last, after "spinner".
    function("\xC3\xA9t\xC3\xA9", 0, 5);
    function("", 0, 6);
    function("cr\rname", 0, 7);

    // Builders return owning pointers. Positions are set and members appended while the pointer is
    // still held here, because the move into the catalogue's list gives it up.
    auto widget = makeObject("Widget");
    withSource(widget.get(), 1, 2);
    auto speed = makeField("speed", "TypeF32", "mSpeed", "1", "none", "Widget");
    withSource(speed.get(), 1, 6);
    widget->appendField(std::move(speed));
    // A bad member costs only its own tag: Widget and its other field and method still get their
    // lines.
    auto broken = makeField("bad\nname", "TypeF32", "mBad", "1", "none", "Widget");
    withSource(broken.get(), 1, 8);
    widget->appendField(std::move(broken));
    auto spin = makeMethod("spin", "void", 2, 2, "", "Widget");
    withSource(spin.get(), 1, 11);
    widget->appendMethod(std::move(spin));
    catalogue_.objects.append(std::move(widget));
    auto odd = makeObject("Odd");
    withSource(odd.get(), 2, 1);
    catalogue_.objects.append(std::move(odd));

    auto data = makeDatablock("WidgetData");
    withSource(data.get(), 1, 30);
    auto colors = makeField("colors", "TypeColorF", "colors", "4", "none", "WidgetData");
    withSource(colors.get(), 1, 31);
    data->appendField(std::move(colors));
    catalogue_.datablocks.append(std::move(data));
    // The carriage return in this class name affects two records, the datablock itself and the
    // method below it.
    auto badData = makeDatablock("Bad\rData");
    withSource(badData.get(), 1, 40);
    // Its own name and path are fine, but its line would have to carry the class name after
    // "class:", so it is left out as well.
    auto reload = makeMethod("reload", "void", 2, 2, "", "Bad\rData");
    withSource(reload.get(), 1, 41);
    badData->appendMethod(std::move(reload));
    catalogue_.datablocks.append(std::move(badData));

    auto event = makeEvent("Ev", EventKind::NetEvent);
    withSource(event.get(), 0, 8);
    catalogue_.events.append(std::move(event));
    // The two names differ so that the expected line shows which one becomes the tag: the first,
    // with its "::".
    auto rate = makeVariable("$pref::rate", "$pref__rate");
    withSource(rate.get(), 0, 9);
    catalogue_.variables.append(std::move(rate));
  }

  void function(const std::string& name, uint32_t file, uint32_t line) {
    auto entry = makeFunction(name);
    withSource(entry.get(), file, line);
    catalogue_.functions.append(std::move(entry));
  }

  std::string tagsOf(const std::string& prefix) const { return tagsBytes(catalogue_, prefix); }

  Catalogue catalogue_;
};

TEST_F(TagsFile, HeaderThenEntryLinesSortedByTheirBytes) {
  // "Widget" comes before "WidgetData" because the tab that ends the shorter name (0x09) is below
  // "D". The three "spin" lines are decided first by path, "../console" before "../game", then by
  // digits. Capitals precede small letters, so "Zeta" stands before "colors". The six unusable
  // records leave no trace here.
  EXPECT_EQ(tagsOf("../"),
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n"
            "$pref::rate\t../console/f.cc\t9;\"\tkind:variable\n"
            "Ev\t../console/f.cc\t8;\"\tkind:event\n"
            "Widget\t../game/w.cc\t2;\"\tkind:object\n"
            "WidgetData\t../game/w.cc\t30;\"\tkind:datablock\n"
            "Zeta\t../console/f.cc\t3;\"\tkind:function\n"
            "colors\t../game/w.cc\t31;\"\tkind:field\tclass:WidgetData\n"
            "sp\x01n\t../console/f.cc\t2;\"\tkind:function\n"
            "speed\t../game/w.cc\t6;\"\tkind:field\tclass:Widget\n"
            "spin\t../console/f.cc\t12;\"\tkind:function\n"
            "spin\t../console/f.cc\t4;\"\tkind:function\n"
            "spin\t../game/w.cc\t11;\"\tkind:method\tclass:Widget\n"
            "spinner\t../console/f.cc\t1;\"\tkind:function\n"
            "\xC3\xA9t\xC3\xA9\t../console/f.cc\t5;\"\tkind:function\n");
}

// The file decides between lines of one name, and a name comes before a
// longer name that begins with it.
TEST(TagsFileOrder, FileDecidesBetweenEqualNamesAndShorterNamesComeFirst) {
  Catalogue catalogue;
  // The first path begins with a byte below the tab, which separates name from path in a line.
  catalogue.sourceFiles = {"\x01.cc", "b.cc"};
  // The records go in as "ab", "a" in b.cc, "a" in the 0x01 path, the exact reverse of the
  // expected order, so a writer that kept catalogue order would fail.
  auto a = makeFunction("ab");
  a->source = sourceAt(1, 1);
  catalogue.functions.append(std::move(a));
  auto b = makeFunction("a");
  b->source = sourceAt(1, 1);
  catalogue.functions.append(std::move(b));
  auto c = makeFunction("a");
  c->source = sourceAt(0, 1);
  catalogue.functions.append(std::move(c));
  const std::string bytes = tagsBytes(catalogue, "");
  EXPECT_EQ(bytes,
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n"
            "a\t\x01.cc\t1;\"\tkind:function\n"
            "a\tb.cc\t1;\"\tkind:function\n"
            "ab\tb.cc\t1;\"\tkind:function\n");
}

// Names that share their first thirty bytes: the order past them is that of
// the whole lines, names first, then files, then the lines' digits.
TEST(TagsFileOrder, LongCommonBeginningsAreOrderedByTheWholeLines) {
  const std::string shared = "$pref::Audio::BitmapMountPoint";
  Catalogue catalogue;
  catalogue.sourceFiles = {"a.cc", "b.cc"};
  auto add = [&catalogue](const std::string& name, uint32_t file, uint32_t line) {
    auto entry = makeFunction(name);
    entry->source = sourceAt(file, line);
    catalogue.functions.append(std::move(entry));
  };
  // What follows the shared beginning decides: 0x01, then the tab that ends the bare name (0x09),
  // then ":" (0x3A), then "s" (0x73). The three bare names then compare by path and digits: a.cc
  // 10, a.cc 2, b.cc 1.
  add(shared + "s", 0, 1);
  add(shared, 1, 1);
  add(shared, 0, 2);
  add(shared + "::x", 0, 3);
  add(shared + "\x01x", 0, 4);
  add(shared, 0, 10);
  const std::string bytes = tagsBytes(catalogue, "");
  EXPECT_EQ(bytes,
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n" +
                shared + "\x01x\ta.cc\t4;\"\tkind:function\n" + shared + "\ta.cc\t10;\"\tkind:function\n" +
                shared + "\ta.cc\t2;\"\tkind:function\n" + shared + "\tb.cc\t1;\"\tkind:function\n" + shared +
                "::x\ta.cc\t3;\"\tkind:function\n" + shared + "s\ta.cc\t1;\"\tkind:function\n");
}

TEST_F(TagsFile, SkippedRecordsGiveDiagnosticsInCatalogueOrder) {
  struct Expected {
    std::string name;
    std::string file;
    uint32_t line;
    std::string message;
  };
  // The common end of the messages. What precedes it names the record's kind and the reason.
  const std::string cannot = ", which the tags file cannot hold; it has no tag";
  // The name is expected raw, control characters included, and the file as the path relative to
  // the scan root with no prefix. "reload" is reported for its class name, not for its own name.
  // The order is functions, then Widget's field, then Odd, then the datablock followed by its
  // method.
  const std::vector<Expected> expected = {
      {"", "console/f.cc", 6, "this function has an empty name" + cannot},
      {"cr\rname", "console/f.cc", 7,
       "this function has a name that holds a tab, carriage return or line feed" + cannot},
      {"bad\nname", "game/w.cc", 8,
       "this field has a name that holds a tab, carriage return or line feed" + cannot},
      {"Odd", "odd\tdir/x.cc", 1,
       "this object lies in a source file whose path holds a tab, carriage return or line feed" + cannot},
      {"Bad\rData", "game/w.cc", 40,
       "this datablock has a name that holds a tab, carriage return or line feed" + cannot},
      {"reload", "game/w.cc", 41,
       "this method has a class name that holds a tab, carriage return or line feed" + cannot},
  };
  std::vector<Diagnostic> skipped = skippedTags(catalogue_);
  // Ends the test on a wrong count, since the loop below indexes both lists by the same number.
  ASSERT_EQ(skipped.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(skipped[i].code, DiagnosticCode::TagSkipped) << i;
    EXPECT_EQ(skipped[i].name, expected[i].name) << i;
    EXPECT_EQ(skipped[i].origin, DiagnosticOrigin::SourceTree) << i;
    EXPECT_EQ(skipped[i].file, expected[i].file) << i;
    EXPECT_EQ(skipped[i].line, expected[i].line) << i;
    EXPECT_EQ(skipped[i].message, expected[i].message) << i;
  }
}

TEST(TagsFileOrder, EveryRecordKindAndNothingElseWhenNothingIsSkipped) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"a.cc"};
  addFunction(catalogue, "f");
  addObject(catalogue, "o");
  // Only one object has been added so far, so the head of the list is "o".
  catalogue.objects.head()->appendField(makeField("of", "", "", "1", "none", "o"));
  catalogue.objects.head()->appendMethod(makeMethod("om", "", 2, 2, "", "o"));
  addDatablock(catalogue, "d");
  catalogue.datablocks.head()->appendMethod(makeMethod("dm", "", 2, 2, "", "d"));
  addEvent(catalogue, "e");
  addVariable(catalogue, "$v", "$v");
  // A member that reached no class is in no list of a class: it has no tag.
  catalogue.unattachedFields.append(makeField("lost", "", "", "1", "none", "Nowhere"));
  // A record without a source file is not skipped: an empty path holds no forbidden character, and
  // only an empty name counts as a reason by itself.
  EXPECT_TRUE(skippedTags(catalogue).empty());
  const std::string bytes = tagsBytes(catalogue, "src/");
  // Records made by no scan have no file and line 0.
  EXPECT_EQ(bytes,
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n"
            "$v\tsrc/\t0;\"\tkind:variable\n"
            "d\tsrc/\t0;\"\tkind:datablock\n"
            "dm\tsrc/\t0;\"\tkind:method\tclass:d\n"
            "e\tsrc/\t0;\"\tkind:event\n"
            "f\tsrc/\t0;\"\tkind:function\n"
            "o\tsrc/\t0;\"\tkind:object\n"
            "of\tsrc/\t0;\"\tkind:field\tclass:o\n"
            "om\tsrc/\t0;\"\tkind:method\tclass:o\n");
}

TEST(TagsFilePrefix, RelativeFromTheTagsDirectoryAbsoluteWhereNoneLeadsThere) {
  struct PrefixCase {
    std::string scanRoot;
    std::string tagsDirectory;
    std::string prefix;
  };
#ifdef _WIN32
  // Directory names match without regard to case, so C:\Engine\doc lies inside C:\engine and gives
  // "../". From C:\out\html the path climbs two levels to the drive and descends into engine.
  // Relative prefixes use "/", while the absolute fallback for another drive or an unknown
  // directory ends in a backslash.
  const std::vector<PrefixCase> cases = {
      {"C:\\engine", "C:\\engine", ""},
      {"C:\\engine", "C:\\Engine\\doc", "../"},
      {"C:\\engine", "C:\\out\\html", "../../engine/"},
      {"C:\\engine", "D:\\doc", "C:\\engine\\"},
      {"C:\\engine", "", "C:\\engine\\"},
  };
#else
  // From /srv/out the path climbs two levels to the root and then descends, giving
  // "../../home/u/engine/". A tags directory above the scan root needs no climb at all, only
  // "engine/". An empty directory means unknown, so the scan root itself becomes the prefix, with
  // a "/" added.
  const std::vector<PrefixCase> cases = {
      {"/home/u/engine", "/home/u/engine", ""},
      {"/home/u/engine", "/home/u/engine/doc", "../"},
      {"/home/u/engine", "/home/u/engine/doc/html", "../../"},
      {"/home/u/engine", "/home/u", "engine/"},
      {"/home/u/engine", "/srv/out", "../../home/u/engine/"},
      {"", "/doc", "../"},  // a walk from the file-system root
      {"/home/u/engine", "", "/home/u/engine/"},
  };
#endif
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(tagFilePrefix(c.scanRoot, c.tagsDirectory), c.prefix)
        << c.scanRoot << " from " << c.tagsDirectory;
  }
}

// The writer sorts light references by keys made of a line's first bytes;
// its plain twin builds every line whole and sorts the lines.
TEST(TagsFileOrder, AgreesWithSortingTheWholeLinesOnRandomCatalogues) {
  // The seed is fixed, so a failing round comes up again when the test is rerun.
  std::mt19937 random(5);
  // The long entry makes many names agree in their first thirty bytes, so their order must come
  // from what follows. The short ones make equal names and names that begin another name likely.
  const std::string prefixes[] = {"", "$pref::Audio::BitmapMountPoint", "Con", "a\x01", "zz"};
  auto randomName = [&] {
    std::string name = prefixes[random() % 5];
    for (int i = random() % 5; i > 0; --i) {
      // The literal holds nine bytes, so the index 0 to 8 never reaches its terminating zero. It
      // mixes letter case, a byte below the tab and bytes above ASCII, but no tab, carriage return
      // or line feed, so no record is skipped.
      name.push_back("aAb:_\x01\x7f\xc3\xa9"[random() % 9]);
    }
    // An empty name would be left out by the writer, while the plain twin would still have a line
    // for it.
    return name.empty() ? std::string("n") : name;
  };
  for (int round = 0; round < 300; ++round) {
    Catalogue catalogue;
    // "a.cc" begins "a.cc2", so the tab after the shorter path has to decide between them.
    catalogue.sourceFiles = {"a.cc", "b/c.h", "a.cc2"};
    std::vector<std::string> lines;
    // Gives a record a random position and adds the line expected for it. It reads the record's
    // name, so it must be called before the record is moved into the catalogue. An empty owner
    // means a record that belongs to no class.
    auto where = [&](auto& entry, const char* kind, const std::string& owner) {
      // Lines run from 1 to 30, mixing one and two digits, so that 10 must sort before 2.
      entry.source = sourceAt(static_cast<uint32_t>(random() % 3), static_cast<uint32_t>(random() % 30 + 1));
      lines.push_back(entry.name + "\t" + catalogue.fileOf(entry.source) + "\t" +
                      std::to_string(entry.source.line) + ";\"\tkind:" + kind +
                      (owner.empty() ? "" : "\tclass:" + owner) + "\n");
    };
    for (int i = random() % 40; i > 0; --i) {
      switch (random() % 5) {
        case 0: {
          auto entry = makeFunction(randomName());
          where(*entry, "function", "");
          catalogue.functions.append(std::move(entry));
          break;
        }
        case 1: {
          auto object = makeObject(randomName());
          where(*object, "object", "");
          // Up to two fields and two methods, added while the object is still owned here, since
          // they read its name as their owner.
          for (int m = random() % 3; m > 0; --m) {
            auto field = makeField(randomName(), "T", "m", "1", "none", object->name);
            where(*field, "field", object->name);
            object->appendField(std::move(field));
            auto method = makeMethod(randomName(), "void", 2, 2, "u", object->name);
            where(*method, "method", object->name);
            object->appendMethod(std::move(method));
          }
          catalogue.objects.append(std::move(object));
          break;
        }
        case 2: {
          auto datablock = makeDatablock(randomName());
          where(*datablock, "datablock", "");
          auto method = makeMethod(randomName(), "void", 2, 2, "u", datablock->name);
          where(*method, "method", datablock->name);
          datablock->appendMethod(std::move(method));
          catalogue.datablocks.append(std::move(datablock));
          break;
        }
        case 3: {
          auto event = makeEvent(randomName());
          where(*event, "event", "");
          catalogue.events.append(std::move(event));
          break;
        }
        default: {
          // Drawn once and kept, because the builder takes the name twice and a second draw would
          // give another one.
          std::string name = randomName();
          auto variable = makeVariable(name, name);
          where(*variable, "variable", "");
          catalogue.variables.append(std::move(variable));
          break;
        }
      }
    }
    // Strings compare their characters as unsigned bytes, with a shorter string before one it
    // begins, which is the order promised for the file. Equal lines may occur; their order among
    // themselves cannot be seen in the bytes.
    std::sort(lines.begin(), lines.end());
    std::string expected =
        "!_TAG_FILE_FORMAT\t2\t//\n!_TAG_FILE_SORTED\t1\t//\n!_TAG_PROGRAM_NAME\ttomewright\t//\n";
    for (const std::string& line : lines) {
      expected += line;
    }
    const std::string bytes = tagsBytes(catalogue, "");
    // Stops at the first round that differs, and its number identifies the catalogue.
    ASSERT_EQ(bytes, expected) << "round " << round;
  }
}

}  // namespace

namespace {

// Callbacks have their kind, those of a class its name, and a static method
// says so after its class.
TEST(TagsFileNewerForms, CallbacksAndStaticMethodsHaveTheirFields) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanNewerFormsSample(catalogue, scan);
  const std::string bytes = tagsBytes(catalogue, "");
  // "make" carries "static:" with nothing after the colon, behind its class. "onStart" is a global
  // callback and so has no class field, unlike "onSpin".
  EXPECT_EQ(bytes,
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n"
            "$rate\ta.cc\t11;\"\tkind:variable\n"
            "Widget\ta.cc\t1;\"\tkind:object\n"
            "echo\ta.cc\t10;\"\tkind:function\n"
            "make\ta.cc\t7;\"\tkind:method\tclass:Widget\tstatic:\n"
            "onSpin\ta.cc\t8;\"\tkind:callback\tclass:Widget\n"
            "onStart\ta.cc\t9;\"\tkind:callback\n"
            "speed\ta.cc\t4;\"\tkind:field\tclass:Widget\n"
            "spin\ta.cc\t6;\"\tkind:method\tclass:Widget\n");
  EXPECT_TRUE(skippedTags(catalogue).empty());
}

// A constant is a variable with constant:1 after its kind; a documented
// static method says static: as the other static methods do.
TEST(TagsFileNewerForms, ConstantsAndDocumentedStaticMethodsHaveTheirFields) {
  Catalogue catalogue;
  RunSettings settings;
  settings.newerForms = true;
  catalogue.sourceFiles = {"math.cc"};
  auto pi = makeVariable("$Pi", "$Pi", "TypeF32", "&gPi");
  pi->source = sourceAt(0, 5);
  // These details are what makes the variable a constant; its builder call has the same form as
  // that of "$rate".
  pi->details = constantDetails("The ratio.");
  catalogue.variables.append(std::move(pi));
  auto rate = makeVariable("$rate", "$rate", "TypeF32", "&gRate");
  rate->source = sourceAt(0, 6);
  // Has details too, yet must not get "constant:1": a doc alone does not make a constant.
  rate->details = docDetails("A plain variable with a doc.");
  catalogue.variables.append(std::move(rate));
  auto mask = makeVariable("$Mask", "$Mask", "TypeS32", "&gMask");
  mask->source = sourceAt(0, 7);
  // A constant without a doc text must still be marked as one.
  mask->details = constantDetails();
  catalogue.variables.append(std::move(mask));
  auto scene = makeObject("Scene");
  scene->source = sourceAt(0, 1);
  auto create = makeMethod("create", "ConsoleString", 2, 2, "", "Scene");
  create->source = sourceAt(0, 2);
  // The macro name in the details is what tells the static method here; the builder call for it
  // looks like that of an ordinary method.
  create->details = documentedDetails("ConsoleStaticMethodWithDocs", "", "()");
  scene->appendMethod(std::move(create));
  catalogue.objects.append(std::move(scene));
  EXPECT_EQ(tagsBytes(catalogue, "../"),
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n"
            "$Mask\t../math.cc\t7;\"\tkind:variable\tconstant:1\n"
            "$Pi\t../math.cc\t5;\"\tkind:variable\tconstant:1\n"
            "$rate\t../math.cc\t6;\"\tkind:variable\n"
            "Scene\t../math.cc\t1;\"\tkind:object\n"
            "create\t../math.cc\t2;\"\tkind:method\tclass:Scene\tstatic:\n");
}

// A class's parent, the enumerations and their values sorted in among the
// other lines; a value with an empty name is skipped with its diagnostic.
TEST(TagsFileNewerForms, ParentsEnumerationsAndTheirValues) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  // Positions count from the first line of this text, so Widget is at 2, the enumeration at 4 and
  // Go at 9. The class line names a parent for Widget, while Alone has no class line and so must
  // get no "inherits:" field.
  scanText(catalogue, scan,
           "class Widget : public SimObject {\n"
           "IMPLEMENT_CONOBJECT(Widget);\n"
           "IMPLEMENT_CONOBJECT(Alone);\n"
           "ImplementEnumType(Mode, \"\")\n"
           "  { Mode::Fast, \"fast\" },\n"
           "  { Mode::None, \"\" },\n"
           "  { Mode::Zoom, \"Zoom\" }\n"
           "EndImplementEnumType;\n"
           "DefineEngineFunction(Go, void, (), (), \"\");\n");
  // Runs after the scan, when both the class line and the registrations have been read.
  resolveParents(catalogue, scan);
  EXPECT_EQ(tagsBytes(catalogue, ""),
            "!_TAG_FILE_FORMAT\t2\t//\n"
            "!_TAG_FILE_SORTED\t1\t//\n"
            "!_TAG_PROGRAM_NAME\ttomewright\t//\n"
            "Alone\ta.cc\t3;\"\tkind:object\n"
            "Go\ta.cc\t9;\"\tkind:function\n"
            "Mode\ta.cc\t4;\"\tkind:enum\n"
            "Widget\ta.cc\t2;\"\tkind:object\tinherits:SimObject\n"
            "Zoom\ta.cc\t4;\"\tkind:enumerator\tenum:Mode\n"
            "fast\ta.cc\t4;\"\tkind:enumerator\tenum:Mode\n");
  const std::vector<Diagnostic> skipped = skippedTags(catalogue);
  // Guards the access to the first element below.
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].message,
            "this enumerator has an empty name, which the tags file cannot hold; it has no tag");
}

}  // namespace
