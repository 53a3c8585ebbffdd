// Tests of the documented forms and their comment blocks, function groups,
// fields owned by the initPersistFields they stand in, names that are not
// literals, and the usage literal as the doc of the classic forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/source_reader.h"
#include "scanner/source_scan.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/scan_text.h"
#include "tests/support/scanned_records.h"
#include "tests/support/test_util.h"

namespace {

// The expected list puts the function before the methods although echo stands last in the text, so
// its order is not the source order. A blank line between the block and the keyword does not part
// them, and the keyword may be indented with its arguments running over several lines. The plain
// comment above echo is no doc block: that record has an empty usage and no doc.
TEST(DocumentedForms, TheCommentBlockAboveIsTheDocAndItsFirstLineTheUsage) {
  // The argument group is kept as written, inner blanks included, as "( text, [more ... ]?)"
  // shows, while the doc loses the comment's markers and indentation.
  EXPECT_EQ(
      recordsOf("int before;\n"
                "/*! Adds the object to a scene.\n"
                "    @param scene the scene\n"
                "*/\n"
                "\n"
                "ConsoleMethodWithDocs(SceneObject, addToScene, ConsoleVoid, 3, 3, (Scene scene))\n"
                "/** Tells whether it is shown. */\n"
                "  ConsoleStaticMethodWithDocs( Scene ,isShown , ConsoleBool, 2, 2,\n"
                "      ())\n"
                "/* A plain comment. */\n"
                "ConsoleFunctionWithDocs(echo, ConsoleVoid, 2, 0, ( text, [more ... ]?))\n"),
      (std::vector<std::string>{
          "function echo|ConsoleVoid|2|0| [form ConsoleFunctionWithDocs; arguments ( text, [more ... ]?)]",
          "method SceneObject|addToScene|ConsoleVoid|3|3|Adds the object to a scene. [form "
          "ConsoleMethodWithDocs; arguments (Scene scene); doc \"Adds the object to a scene.\n@param scene "
          "the scene\"]",
          "method Scene|isShown|ConsoleBool|2|2|Tells whether it is shown. [form "
          "ConsoleStaticMethodWithDocs; "
          "static; arguments (); doc \"Tells whether it is shown.\"]"}));
}

// The same bytes are scanned once through a file and once from memory, and both must match one
// expected list. A comment block lost or shortened where two reads meet would show up in the
// file's records.
TEST(DocumentedForms, ACommentBlockIsFoundAboveAKeywordBeyondTheReadersFirstBlock) {
  // The block lies across the place where the reader reads its next block:
  // a file gives what the same bytes give in memory.
  std::string bytes;
  // A filler line is 34 bytes, so the loop stops between 40 and 7 bytes short of kBlockSize. The
  // comment block and keyword line added next are longer than that together, so they cross the
  // boundary whatever the exact remainder is. Changing the filler's length or the 40 moves this
  // window.
  while (bytes.size() < SourceReader::kBlockSize - 40) {
    bytes += "  int filler = Console::value(i);\n";
  }
  bytes += "/*!\n * Spins it.\n *\n * More.\n */\nConsoleFunctionWithDocs(spin, ConsoleVoid, 1, 1, ())\n";
  // These lines are 17 bytes each, 510,000 in all, which puts the second declaration far behind
  // the first.
  for (int i = 0; i < 30000; ++i) {
    bytes += "  int after = 1;\n";
  }
  bytes += "/*! Last. */\nConsoleFunctionWithDocs(last, ConsoleVoid, 1, 1, ())\n";
  ScopedTempDir dir;
  Catalogue fromFile;
  const RunSettings fromFileSettings = scanSettings();
  ScanState fromFileScan(fromFileSettings);
  // The scan has to succeed before the records are compared, so a failure to write or read the
  // file ends the test here.
  ASSERT_TRUE(scanWrittenFile(fromFile, fromFileScan, dir, bytes));
  // The line holding just " *" stays in the doc as an empty line, so "Spins it." and "More." are
  // two line feeds apart. The usage stops at the first line.
  const std::vector<std::string> expected = {
      "function spin|ConsoleVoid|1|1|Spins it. [form ConsoleFunctionWithDocs; arguments (); doc \"Spins "
      "it.\n\nMore.\"]",
      "function last|ConsoleVoid|1|1|Last. [form ConsoleFunctionWithDocs; arguments (); doc \"Last.\"]"};
  EXPECT_EQ(recordTexts(fromFile, fromFileScan), expected);
  EXPECT_EQ(recordsOf(bytes), expected);
}

TEST(DocumentedForms, AFunctionGroupHoldsTheFunctionsUpToItsEndInItsFile) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  settings.newerForms = true;
  catalogue.sourceFiles = {"a.cc", "b.cc"};
  // The trailing numbers are the line numbers in the scanned text. The source.line checks below
  // depend on them, so a line added here shifts those values.
  const std::string first =
      "ConsoleFunctionGroupBegin( Math, \"Mathematical \"\n"      // 1
      "  \"functions.\");\n"                                      // 2
      "ConsoleFunction(add, S32, 3, 3, \"(a, b)\")\n"             // 3
      "DefineEngineFunction(sub, S32, (S32 a), (), \"\")\n"       // 4
      "ConsoleMethod(Widget, spin, void, 2, 2, \"\")\n"           // 5
      "ConsoleFunctionGroupBegin(Strings, \"Text.\");\n"          // 6
      "/*! Length. */\n"                                          // 7
      "ConsoleFunctionWithDocs(len, ConsoleInt, 2, 2, (text))\n"  // 8
      "ConsoleFunctionGroupEnd(Strings);\n"                       // 9
      "ConsoleFunction(free, void, 1, 1, \"\")\n"                 // 10
      "ConsoleFunctionGroupBegin(Math, \"Again.\");\n"            // 11
      "Con::addCommand(\"mul\", cMul, \"usage\", 3, 3);\n";       // 12
  // Math is still open when the first text ends. "other" must come out without a group, which
  // shows that an open group does not carry over into the next file.
  const std::string second = "ConsoleFunction(other, void, 1, 1, \"\")\n";
  SourceReader reader;
  reader.openMemory(first);
  // The last argument matches the position in sourceFiles: 0 for a.cc and 1 for b.cc.
  scanSource(catalogue, scan, reader, 0);
  reader.openMemory(second);
  scanSource(catalogue, scan, reader, 1);
  std::vector<std::string> groups;
  for (const FunctionEntry* f = catalogue.functions.head(); f != nullptr; f = f->next) {
    // A function without details is written like one with an empty group name, so "free:" and
    // "other:" accept either state.
    groups.push_back(f->name + ":" + (f->details == nullptr ? "" : f->details->group));
  }
  EXPECT_EQ(groups,
            (std::vector<std::string>{"add:Math", "sub:Math", "len:Strings", "free:", "mul:Math", "other:"}));
  // Methods belong to no function group.
  EXPECT_EQ(scan.pendingMethods.head()->details, nullptr);
  ASSERT_EQ(catalogue.functionGroups.size(), 2u);
  EXPECT_EQ(catalogue.functionGroups[0].name, "Math");
  EXPECT_EQ(catalogue.functionGroups[0].doc, "Mathematical functions.");
  EXPECT_EQ(catalogue.functionGroups[0].source.line, 1u);
  EXPECT_EQ(catalogue.functionGroups[1].name, "Strings");
  EXPECT_EQ(catalogue.functionGroups[1].doc, "Text.");
  EXPECT_EQ(catalogue.functionGroups[1].source.line, 6u);
  // Neither the repeated Math nor a group left without an end is reported.
  EXPECT_TRUE(catalogue.diagnostics.empty());
}

// A class named in Offset comes first, so "other" goes to Gadget although it stands in Widget's
// function. With NULL or 0 as the offset, the class before ::initPersistFields is the owner. That
// ends with the function: "late", in onAdd, is still recorded but has an empty owner.
TEST(DocumentedForms, AFieldWithoutAnOffsetClassBelongsToTheInitPersistFieldsItStandsIn) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan,
           "void Widget::initPersistFields()\n"
           "{\n"
           "   addField(\"speed\", TypeF32, NULL, \"How fast.\");\n"
           "   addProtectedField(\"mode\", TypeString, 0, &setMode, &getMode, \"Mode.\");\n"
           "   addField(\"other\", TypeS32, Offset(mX, Gadget), \"Gadget's.\");\n"
           "   addFieldV(\"rate\", TypeF32, 0, &range, \"Rate.\");\n"
           "}\n"
           "void Widget::onAdd()\n"
           "{\n"
           "   addField(\"late\", TypeF32, 0, \"Not a persistent field's.\");\n"
           "}\n");
  std::vector<std::string> owners;
  for (const FieldEntry* f = scan.pendingFields.head(); f != nullptr; f = f->next) {
    owners.push_back(f->name + ":" + f->owner);
  }
  EXPECT_EQ(owners, (std::vector<std::string>{"speed:Widget", "mode:Widget", "other:Gadget", "rate:Widget",
                                              "late:"}));
}

// A name counts when its argument is a string literal, with a comment beside it allowed. The avar
// call has a literal inside it but is itself a call, so it is reported like a bare identifier.
TEST(DocumentedForms, AMemberWhoseNameIsNoLiteralIsNotDocumentedAndSaysSo) {
  const std::string bytes =
      "Con::addVariable(varName, TypeS32, &gA);\n"
      "Con::addVariable(avar(\"$%s::x\", prefix), TypeF32, &gB);\n"
      "addProtectedField(assetNameField, TypeString, Offset(mAsset, Widget), &set, &get, \"\");\n"
      "addField(name, TypeS32, Offset(mC, Widget));\n"
      "Con::addConstant(constantName, TypeS32, &gD);\n"
      "Con::addVariable(\"$ok\" /* the real one */, TypeS32, &gE);\n";
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan, bytes);
  // The five reported lines leave no record behind, so the one record is $ok.
  EXPECT_EQ(recordTexts(catalogue, scan), std::vector<std::string>{"variable $ok|$ok|TypeS32|&gE"});
  EXPECT_EQ(
      diagnosticLines(catalogue),
      (std::vector<std::string>{
          "missing-name a.cc:1 the name of this variable is not a string literal; it is not documented",
          "missing-name a.cc:2 the name of this variable is not a string literal; it is not documented",
          "missing-name a.cc:3 the name of this field is not a string literal; it is not documented",
          "missing-name a.cc:4 the name of this field is not a string literal; it is not documented",
          "missing-name a.cc:5 the name of this constant is not a string literal; it is not documented"}));
  // With the key off, the classic forms' lines keep their one-line reading:
  // the three variables and the field.
  EXPECT_EQ(recordsOf(bytes, false).size(), 4u);
}

// The same text is scanned with the key on and off. The usage must be equal in both, and the doc
// is what the key adds.
TEST(DocumentedForms, TheUsageLiteralOfAClassicFormIsItsDocOverItsLines) {
  // The "\\n" here is a backslash and an n in the scanned text, which decoding turns into the line
  // feed that ends the first doc. The second declaration has its literal in two pieces on two
  // lines, joined without anything between them. The third lacks its closing parenthesis.
  const std::string bytes =
      "ConsoleFunction(addMenu, void, 4, 4, \"(string name, int idNum, int scheme=0) Adds a new popup "
      "menu control\\n\")\n"
      "ConsoleMethod(Widget, spin, void, 2, 3, \"(int turns)\"\n"
      "              \" Spins the widget.\")\n"
      "ConsoleFunction(open, void, 1, 1, \"never closed\"\n";
  Catalogue on;
  const RunSettings onSettings = scanSettings();
  ScanState onScan(onSettings);
  scanText(on, onScan, bytes);
  Catalogue off;
  const RunSettings offSettings = scanSettings(false);
  ScanState offScan(offSettings);
  scanText(off, offScan, bytes);
  // The design's usage stands; the literal, decoded, is the doc.
  ASSERT_EQ(on.functions.size(), 2u);
  // Comparing against the other scan, not a fixed string, keeps this check valid if the usage
  // reading itself changes.
  EXPECT_EQ(on.functions.head()->usage, off.functions.head()->usage);
  EXPECT_EQ(docOf(*on.functions.head()),
            "(string name, int idNum, int scheme=0) Adds a new popup menu control\n");
  EXPECT_EQ(onScan.pendingMethods.head()->usage, offScan.pendingMethods.head()->usage);
  EXPECT_EQ(docOf(*onScan.pendingMethods.head()), "(int turns) Spins the widget.");
  // A declaration that does not close keeps the design's reading, without a
  // doc and without a diagnostic.
  EXPECT_EQ(on.functions.tail()->name, "open");
  EXPECT_EQ(on.functions.tail()->details, nullptr);
  // An unclosed classic form is still recorded and stays silent, unlike the unclosed
  // ConsoleMethodWithDocs in the last test, which is dropped and reported.
  EXPECT_TRUE(on.diagnostics.empty());
  EXPECT_EQ(off.functions.head()->details, nullptr);
}

// With the key off, unread declarations are counted and summed up in one diagnostic. With it on, a
// declaration that cannot be read gets a diagnostic of its own.
TEST(DocumentedForms, TheNewKeywordsAreCountedWithTheKeyOffAndCutWithItOn) {
  // Ten lines with one newer form each give the 10 in the message, so a keyword added here must
  // raise that number too.
  const std::string lines =
      "ConsoleFunctionWithDocs(a, ConsoleVoid, 1, 1, ())\n"
      "ConsoleMethodWithDocs(A, b, ConsoleVoid, 2, 2, ())\n"
      "ConsoleStaticMethodWithDocs(A, c, ConsoleVoid, 2, 2, ())\n"
      "ConsoleFunctionGroupBegin(G, \"\")\n"
      "ConsoleFunctionGroupEnd(G)\n"
      "IMPLEMENT_CONOBJECT_SCHEMA(A, S)\n"
      "IMPLEMENT_CONOBJECT_CHILDREN(B)\n"
      "IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA(C, S)\n"
      "DefineTSShapeConstructorMethod(d, void, (), (), (), , \"\")\n"
      "Con::addConstant(\"$E\", TypeS32, &gE)\n";
  Catalogue off;
  const RunSettings offSettings = scanSettings(false);
  ScanState offScan(offSettings);
  scanText(off, offScan, "\n" + lines);
  // The summary is made by this call after the scan, from what the scan left in offScan.
  noteUnreadNewerForms(off, offScan);
  EXPECT_EQ(diagnosticLines(off),
            std::vector<std::string>{"newer-forms-unread a.cc:2 10 declarations of newer forms "
                                     "are not read (set NewerForms=1 to read them)"});
  EXPECT_TRUE(recordTexts(off, offScan).empty());

  Catalogue on;
  const RunSettings onSettings = scanSettings();
  ScanState onScan(onSettings);
  // The first line has empty parentheses and so no token for a name. The second is cut because the
  // text ends before its parentheses close, which gives the same message as passing the line or
  // byte limit.
  scanText(on, onScan,
           "IMPLEMENT_CONOBJECT_CHILDREN( );\nConsoleMethodWithDocs(A, b, ConsoleVoid, 2, 2,\n  (x\n");
  EXPECT_EQ(
      diagnosticLines(on),
      (std::vector<std::string>{
          "missing-name a.cc:1 this IMPLEMENT_CONOBJECT_CHILDREN line has no token to name its entry, so "
          "none is made",
          "cut-declaration a.cc:2 this ConsoleMethodWithDocs declaration does not close within 400 lines or "
          "64 KiB; it is not read"}));
}

}  // namespace
