// Tests of the newer binding forms: every form through the candidate search
// over the lines it spans, the limits, the classic forms read soundly, and
// the diagnostics.
#include "scanner/newer_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/member_resolution.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_forms.h"
#include "scanner/source_reader.h"
#include "scanner/source_scan.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/scan_text.h"
#include "tests/support/scanned_records.h"
#include "tests/support/test_util.h"

namespace {

// The line of the first record of the lists the newer forms fill.
uint32_t firstRecordLine(const Catalogue& catalogue, const ScanState& scan) {
  // The lists are tried in a fixed order, which matters only if more than one holds a record; the
  // callers scan one declaration that makes one record, so the first list found filled is the
  // right one. Datablocks and events are not looked at, and with the lists here empty the result
  // is 0, a line number that no placement expects.
  if (!catalogue.functions.empty()) return catalogue.functions.head()->source.line;
  if (!scan.pendingMethods.empty()) return scan.pendingMethods.head()->source.line;
  if (!catalogue.objects.empty()) return catalogue.objects.head()->source.line;
  if (!scan.pendingFields.empty()) return scan.pendingFields.head()->source.line;
  if (!scan.pendingCallbacks.empty()) return scan.pendingCallbacks.head()->source.line;
  if (!catalogue.globalCallbacks.empty()) return catalogue.globalCallbacks.head()->source.line;
  if (!scan.pendingDescriptions.empty()) return scan.pendingDescriptions.head()->source.line;
  if (!catalogue.variables.empty()) return catalogue.variables.head()->source.line;
  return 0;
}

// One argument text shared by keywords that must read it alike. The test joins each keyword to the
// arguments, so a case with three keywords stands for three declarations and the same expected
// record, apart from the keyword's own name.
struct NewerCase {
  std::vector<std::string_view> keywords;
  std::string arguments;  // from the opening parenthesis on, over several lines
  std::string record;     // with @K for the keyword
};

// The two numbers in a function's record are its least and greatest argument counts, with the
// function's own name counted. For spin, two parameters with one default give 1+1=2 and 1+2=3. An
// instance method counts the object too, so setMode has 3 and 4. The static clamp counts like a
// function: three parameters with two defaults give 2 and 4. Defaults belong to the last
// parameters, so (0, 1) goes to lo and hi. The summary after the counts is the doc's first line
// without its @brief.
const NewerCase kNewerCases[] = {
    {{"DefineEngineFunction", "DefineConsoleFunction", "DefineNewEngineFunction"},
     "(spin, S32,\n    (S32 count, F32 speed),\n    (1.5f),\n    \"@brief Spins the widget.\\n\"\n"
     "    \"@param count how often\")",
     "function spin|S32|2|3|Spins the widget. [form @K; (S32 count, F32 speed = 1.5f); doc \"@brief Spins "
     "the widget.\n@param count how often\"]"},
    {{"DefineEngineMethod", "DefineConsoleMethod", "DefineNewEngineMethod"},
     "( Widget, setMode, void,\n  (const char* mode, S32 index),\n  (0),\n  \"Sets the mode.\" )",
     "method Widget|setMode|void|3|4|Sets the mode. [form @K; (const char* mode, S32 index = 0); doc \"Sets "
     "the mode.\"]"},
    {{"DefineEngineStaticMethod", "DefineConsoleStaticMethod", "DefineNewEngineStaticMethod"},
     "(Math, clamp, F32, (F32 v, F32 lo, F32 hi), (0, 1),\n  \"Clamps, (gently).\")",
     "method Math|clamp|F32|2|4|Clamps, (gently). [form @K; static; (F32 v, F32 lo = 0, F32 hi = 1); doc "
     "\"Clamps, (gently).\"]"},
    {{"DefineEngineStringlyVariadicFunction"},
     "(echo, void, 2, 0,\n  \"Prints its arguments.\")",
     "function echo|void|2|0|Prints its arguments. [form @K; doc \"Prints its arguments.\"]"},
    {{"DefineEngineStringlyVariadicMethod"},
     "(Widget, call, const  char *, 3, 10, \"\")",
     "method Widget|call|const char *|3|10| [form @K]"},
    {{"IMPLEMENT_STATIC_CLASS"},
     "(Math, Utilities,\n  \"Mathematics.\")",
     "object STATIC|Math [doc \"Mathematics.\"]"},
    {{"IMPLEMENT_SCOPE"},
     "(Physics, Scope, Simulation, \"The physics scope.\")",
     "object STATIC|Physics [doc \"The physics scope.\"]"},
    {{"IMPLEMENT_CALLBACK"},
     "( Widget, onSpin, void, (S32 turns, const char* why), (turns, why),\n  \"Called after a spin.\" );",
     "callback Widget|onSpin|void [form @K; (S32 turns, const char* why); doc \"Called after a spin.\"]"},
    {{"IMPLEMENT_GLOBAL_CALLBACK"},
     "(onStart, bool, (), (), \"Called at start.\");",
     "callback onStart|bool [form @K; (); doc \"Called at start.\"]"},
    {{"addProtectedField"},
     "(\"mode\", TypeString, Offset(mMode, Widget), &setMode, &getMode,\n  \"How it spins.\");",
     "field mode|TypeString|mMode|Widget|1|none [doc \"How it spins.\"]"},
    {{"addFieldV"},
     "(\"speed\", TypeF32, Offset(mSpeed, Widget), &speedRange, 4,\n  \"How fast.\", "
     "AbstractClassRep::FieldFlags);",
     "field speed|TypeF32|mSpeed|Widget|4|none [doc \"How fast.\"]"},
    {{"ConsoleFunctionWithDocs"},
     "(addToScene, ConsoleVoid, 3, 3,\n  (Scene scene))",
     "function addToScene|ConsoleVoid|3|3| [form @K; arguments (Scene scene)]"},
    {{"ConsoleMethodWithDocs"},
     "( SceneObject, setPosition, ConsoleVoid, 3, 4,\n  (  x,   y  [, z]?))",
     "method SceneObject|setPosition|ConsoleVoid|3|4| [form @K; arguments ( x, y [, z]?)]"},
    {{"ConsoleStaticMethodWithDocs"},
     "(Math, pi, ConsoleFloat, 2, 2, ())",
     "method Math|pi|ConsoleFloat|2|2| [form @K; static; arguments ()]"},
    {{"IMPLEMENT_CONOBJECT_SCHEMA"}, "(Sprite, SpriteSchema);", "object CONOBJECT|Sprite"},
    {{"IMPLEMENT_CONOBJECT_CHILDREN"}, "( Scene );", "object CONOBJECT|Scene"},
    {{"IMPLEMENT_CONOBJECT_CHILDREN_SCHEMA"}, "(GuiControl,\n  GuiSchema);", "object CONOBJECT|GuiControl"},
    {{"DefineTSShapeConstructorMethod"},
     "(addMesh, bool, (const char* name, S32 size), (0),\n  (name, size), false,\n  \"Adds a mesh.\")",
     "method TSShapeConstructor|addMesh|bool|3|4|Adds a mesh. [form @K; (const char* name, S32 size = 0); "
     "doc \"Adds a mesh.\"]"},
    {{"Con::addConstant"},
     "(\"$Pi\", TypeF32,\n  &gPi, \"The ratio.\");",
     "variable $Pi|$Pi|TypeF32|&gPi [doc \"The ratio.\"; constant]"},
    {{"ConsoleDocClass"},
     "( Widget,\n  \"@brief A widget.\\n\\n\"\n  \"It spins.\" );",
     "description Widget [doc \"@brief A widget.\n\nIt spins.\"]"},
};

// The text is taken by value because it is changed in place. A record without @K, such as that of
// an object or a field, comes back as it was.
std::string withKeyword(std::string text, std::string_view keyword) {
  // Each search starts again at the front of the text, so the loop ends only as long as no keyword
  // contains "@K" itself.
  for (std::size_t at = text.find("@K"); at != std::string::npos; at = text.find("@K")) {
    text.replace(at, 2, std::string(keyword));
  }
  return text;
}

// Puts a carriage return before each line feed. The text given must have none yet, or they would
// be doubled. An escaped \n inside a declaration's literal is a backslash and a letter here, so it
// is left alone.
std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return out;
}

// Lines that declare nothing, enough for the search to work on whole
// 64-byte chunks around the declaration.
std::string filler(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "  int filler_" + std::to_string(i) + " = Console::value(i);\n";
  }
  return text;
}

// A way of setting one declaration into a larger text. The buffer member is a plain function
// pointer, so the lambdas in the table can capture nothing and must build the text from their
// argument alone.
struct Placement {
  const char* name;
  std::string (*buffer)(const std::string& declaration);
  uint32_t line;  // of the keyword
};

// The expected line follows from what stands before the declaration: twelve filler lines make it
// 13, and three filler lines with one line of 700 bytes make it 5. A long line must therefore
// count once, however many pieces it is read in.
const Placement kPlacements[] = {
    {"first line", [](const std::string& d) { return d + "\n" + filler(12); }, 1},
    {"last line without a feed", [](const std::string& d) { return filler(12) + d; }, 13},
    {"indented", [](const std::string& d) { return filler(12) + " \t \t" + d + "\n" + filler(12); }, 13},
    {"carriage returns", [](const std::string& d) { return withCrLf(filler(12) + d + "\n" + filler(12)); },
     13},
    {"after a long line",
     [](const std::string& d) { return filler(3) + std::string(700, 'x') + "\n" + d + "\n" + filler(3); }, 5},
    // The declaration's first line is longer than a piece: it is read whole.
    {"long first line",
     [](const std::string& d) {
       // The 600 blanks go in just after the opening parenthesis, where they are blanks around the
       // first argument. The expected record can then stay the same as in the other placements.
       // The declaration must have a parenthesis for this, as each case in the table does.
       std::string line = d;
       line.insert(line.find('(') + 1, std::string(600, ' '));
       return filler(12) + line + "\n" + filler(12);
     },
     13},
};

// Two checks in one: first that the table of cases keeps up with the table of forms, then that
// each keyword gives its record in each placement. A new row of the newer set fails the first part
// until a case names its keyword.
TEST(NewerForms, EveryNewerRowIsReadOverItsLinesThroughTheCandidateSearch) {
  // Every newer form that makes a record has its case here; the function
  // groups' forms make none.
  for (const DeclarationForm& form : kDeclarationForms) {
    // Classic rows are passed over, as are the two rows that open and end a function group, told
    // by their reader since they leave no record to compare.
    if (form.set != FormSet::Newer || form.read == readFunctionGroupStart ||
        form.read == readFunctionGroupEnd) {
      continue;
    }
    bool covered = false;
    for (const NewerCase& c : kNewerCases) {
      for (std::string_view keyword : c.keywords) {
        covered = covered || keyword == form.keyword;
      }
    }
    EXPECT_TRUE(covered) << form.keyword;
  }
  for (const NewerCase& c : kNewerCases) {
    for (std::string_view keyword : c.keywords) {
      // A line of a classic form after the declaration is read as usual.
      const std::string declaration = std::string(keyword) + c.arguments;
      for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(std::string(keyword) + ", " + placement.name);
        // The catalogue and the scan state are made anew for each placement, since records gather
        // in them and would otherwise add up from one placement to the next.
        Catalogue catalogue;
        const RunSettings settings = scanSettings();
        ScanState scan(settings);
        scanText(catalogue, scan, placement.buffer(declaration));
        // The whole list is compared with a list of one, so a second record made from a later line
        // of the declaration, or from the filler, fails the test as surely as a wrong one.
        EXPECT_EQ(recordTexts(catalogue, scan), std::vector<std::string>{withKeyword(c.record, keyword)});
        // The record must carry the line of its keyword, not the line where its arguments close.
        EXPECT_EQ(firstRecordLine(catalogue, scan), placement.line);
        EXPECT_TRUE(catalogue.diagnostics.empty());
      }
    }
  }
}

TEST(NewerForms, TheLinesADeclarationSpansAreNotExaminedAgain) {
  const std::string bytes =
      "DefineEngineFunction(spin, void, (), (), \"a \\\n"
      "ConsoleFunction(inside, void, 1, 1, \\\"u\\\")\"\n"
      "// ConsoleFunction(\n"
      "); ConsoleFunction(after, void, 1, 1, \"u\")\n"
      "ConsoleFunction(next, void, 1, 1, \"u\")\n";
  EXPECT_EQ(recordsOf(bytes),
            (std::vector<std::string>{"function spin|void|1|1|a ConsoleFunction(inside, void, 1, 1, \"u\") "
                                      "[form DefineEngineFunction; (); "
                                      "doc \"a ConsoleFunction(inside, void, 1, 1, \"u\")\"]",
                                      "function next|void|1|1|\"u\" [doc \"u\"]"}));
}

TEST(NewerForms, ADeclarationThatDoesNotCloseIsCutAndTheScanGoesOnAfterItsKeywordsLine) {
  std::string long400 = "DefineEngineMethod(Widget, a,\n";
  for (int line = 2; line < 400; ++line) {
    long400 += "  void,\n";
  }
  const std::string after = "ConsoleFunction(next, void, 1, 1, \"u\")\n";
  // Closed on its 400th line: read, and the scan goes on after it.
  Catalogue within;
  const RunSettings settings = scanSettings();
  ScanState withinScan(settings);
  scanText(within, withinScan, filler(2) + long400 + ")\n" + after);
  EXPECT_EQ(withinScan.pendingMethods.size(), 1u);
  EXPECT_EQ(within.functions.size(), 1u);
  EXPECT_TRUE(within.diagnostics.empty());

  const std::string message =
      " this DefineEngineMethod declaration does not close within 400 lines or 64 KiB; it is not read";
  Catalogue beyond;
  ScanState beyondScan(settings);
  scanText(beyond, beyondScan, filler(2) + long400 + "\n)\n" + after);
  EXPECT_TRUE(beyondScan.pendingMethods.empty());
  EXPECT_EQ(diagnosticLines(beyond), std::vector<std::string>{"cut-declaration a.cc:3" + message});
  // The lines after the keyword's are scanned again: the line of "next"
  // and no other.
  EXPECT_EQ(namesOf(beyond.functions), std::vector<std::string>{"next"});

  Catalogue atTheEnd;
  ScanState atTheEndScan(settings);
  scanText(atTheEnd, atTheEndScan,
           "IMPLEMENT_CALLBACK(Widget, onSpin, void,\nConsoleFunction(next, void, 1, 1, \"u\")\n(");
  EXPECT_EQ(
      diagnosticLines(atTheEnd),
      std::vector<std::string>{"cut-declaration a.cc:1 this IMPLEMENT_CALLBACK declaration does not close "
                               "within 400 lines or 64 KiB; it is not read"});
  EXPECT_EQ(namesOf(atTheEnd.functions), std::vector<std::string>{"next"});

  Catalogue bytes;
  ScanState bytesScan(settings);
  // This declaration does close, and on its first line, but its 70000 bytes of text are more than
  // the 65536 of the limit. The count of one diagnostic below also shows that the long line is not
  // reported a second time.
  scanText(bytes, bytesScan, "ConsoleDocClass(Widget, \"" + std::string(70000, 'x') + "\");\n" + after);
  EXPECT_EQ(diagnosticLines(bytes).size(), 1u);
  EXPECT_EQ(namesOf(bytes.functions), std::vector<std::string>{"next"});
}

TEST(NewerForms, ANewerFormWithoutItsNameOrItsParenthesisMakesNothingAndSaysSo) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  // Four ways of lacking a name: no arguments, a class without the method's name, a keyword
  // without a parenthesis, and a group without its text.
  scanText(catalogue, scan,
           "DefineEngineFunction();\nDefineEngineMethod(Widget);\nConsoleDocClass;\naddGroup();\n");
  EXPECT_TRUE(recordTexts(catalogue, scan).empty());
  // Three diagnostics come of the four lines. addGroup() gives none, because it makes no record
  // that would need a name.
  EXPECT_EQ(
      diagnosticLines(catalogue),
      (std::vector<std::string>{
          "missing-name a.cc:1 this DefineEngineFunction line has no token to name its entry, so none is "
          "made",
          "missing-name a.cc:2 this DefineEngineMethod line has no token to name its entry, so none is made",
          "missing-name a.cc:3 this ConsoleDocClass line has no token to name its entry, so none is made"}));
}

TEST(NewerForms, ANulByteEndsTheTextOfItsLine) {
  // What follows the NUL on its line, the closing parenthesis included, is
  // no part of the declaration, which closes on the next line.
  const std::string bytes = std::string("DefineEngineFunction(spin,\n  void, (), (), \"a\" ") + '\0' +
                            " \"b\");\n  )\nConsoleFunction(next, void, 1, 1, \"u\")\n";
  EXPECT_EQ(recordsOf(bytes),
            (std::vector<std::string>{"function spin|void|1|1|a [form DefineEngineFunction; (); doc \"a\"]",
                                      "function next|void|1|1|\"u\" [doc \"u\"]"}));
}

TEST(NewerForms, OnlyALinesFirstTokenIsAKeyword) {
  // In the third line the keyword begins right after 255 other characters, the length at which a
  // long line is divided into pieces. The second piece then starts with a keyword, yet it is not
  // the start of a line and must not be read as one.
  EXPECT_TRUE(recordsOf("static DefineEngineFunction(a, void, (), (), \"\");\n"
                        "x = 1; DefineEngineFunction(b, void, (), (), \"\");\n" +
                        std::string(255, 'y') + "DefineEngineFunction(c, void, (), (), \"\");\n")
                  .empty());
  // Delimiters and blanks before the keyword are passed over as for
  // the classic forms; blanks inside it too.
  EXPECT_EQ(recordsOf(");  Define Engine Function (d, void, (), (), \"\");\n"),
            std::vector<std::string>{"function d|void|1|1| [form DefineEngineFunction; ()]"});
}

TEST(NewerForms, WithTheKeyOffNothingIsReadAndTheLinesAreCountedOnce) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings(false);
  ScanState scan(settings);
  catalogue.diagnostics.push_back(Diagnostic{DiagnosticCode::UnknownKey, "Colour", "",
                                             DiagnosticOrigin::ConfigFile, "tomewright.cfg", 3});
  const std::string bytes =
      "ConsoleFunction(spin, void, 2, 3, \"u\")\n"
      "  IMPLEMENT_CO_DATABLOCK_V1( WidgetData );\n"
      "  DefineEngineMethod(Widget, a, void, (), (), \"\")\n"
      "ConsoleDocClass( Widget,\n"
      "   \"doc\" );\n"
      "addGroup(\"Motion\");\n"
      "#define myOffset(f) Offset(f, Widget)\n"
      "addField(\"speed\", TypeF32, myOffset(mSpeed), \"doc\");\n" +
      std::string(255, 'x') + "DefineEngineFunction(b, void, (), (), \"\");\n";
  scanText(catalogue, scan, bytes);
  catalogue.diagnostics.push_back(
      catalogue.diagnosticAt(DiagnosticCode::CutLine, "b", "cut", SourceLocation{0, 9}));
  noteUnreadNewerForms(catalogue, scan);
  // With the key off the one-line reading stays in force: the class name keeps its blanks, the
  // macro is not looked up, and the argument after the macro call fills the field's class.
  EXPECT_EQ(recordTexts(catalogue, scan),
            (std::vector<std::string>{"function spin|void|2|3|\"u\"", "datablock  WidgetData ",
                                      "field speed|TypeF32|mSpeed|doc|1|none"}));
  // The note takes the line of the first unread declaration, 3, and gives the number of them in
  // its text.
  EXPECT_EQ(diagnosticLines(catalogue),
            (std::vector<std::string>{"unknown-key tomewright.cfg:3 ",
                                      "newer-forms-unread a.cc:3 2 declarations of newer forms are not read "
                                      "(set NewerForms=1 to read them)",
                                      "cut-line a.cc:9 cut"}));

  // With the key on, or with no such line, there is nothing to say.
  Catalogue on;
  const RunSettings onSettings = scanSettings(true);
  ScanState onScan(onSettings);
  scanText(on, onScan, bytes);
  noteUnreadNewerForms(on, onScan);
  Catalogue none;
  const RunSettings noneSettings = scanSettings(false);
  ScanState noneScan(noneSettings);
  scanText(none, noneScan, "ConsoleFunction(spin, void, 2, 3, \"u\")\n");
  noteUnreadNewerForms(none, noneScan);
  // Just the one code is looked for, so that other diagnostics of these scans do not matter here.
  for (const Catalogue* each : {&on, &none}) {
    for (const Diagnostic& diagnostic : each->diagnostics) {
      EXPECT_NE(diagnostic.code, DiagnosticCode::NewerFormsUnread);
    }
  }
}

// The same bytes are scanned from a file, read in blocks, and from memory, and must give equal
// records. The line numbers are then checked against feeds counted in the text itself, since both
// scans could agree on a wrong number.
TEST(NewerForms, AFileGivesTheRecordsOfTheSameBytesInMemoryAcrossItsBlocks) {
  // Declarations whose lines cross the reader's blocks, and a closing line
  // that goes on past the next block.
  std::string bytes;
  for (std::size_t block = 1; block <= 3; ++block) {
    std::size_t boundary = block * SourceReader::kBlockSize;
    for (std::size_t before : {5u, 70u, 300u}) {
      bytes += filler(1);
      // The sizes are unsigned, so the padding may be worked out only when the text is still short
      // of its place; otherwise the difference would wrap round to a huge length. With the feed
      // added, padding for 5 leaves the text 4 bytes short of the boundary, so the keyword has
      // four of its letters in one block and the rest in the next.
      if (bytes.size() + before < boundary) {
        bytes += std::string(boundary - bytes.size() - before, 'x') + "\n";
      }
      bytes += "DefineEngineMethod(Widget, m" + std::to_string(block) + "_" + std::to_string(before) +
               ", void,\n  (S32 a), (1),\n  \"doc\");\n";
    }
  }
  // The rest of the closing line, 600000 blanks and a word, must be passed over up to its feed. If
  // the scan lost its place there, "after" would be missed or given a wrong line.
  bytes += "DefineEngineFunction(last, void, (), (), \"\")" + std::string(600000, ' ') + "tail\n";
  bytes += "ConsoleFunction(after, void, 1, 1, \"u\")\n";
  ScopedTempDir dir;
  Catalogue fromFile;
  const RunSettings fromFileSettings = scanSettings();
  ScanState fromFileScan(fromFileSettings);
  // The rest of the test walks the records of this scan, so it stops here if the file could not be
  // scanned.
  ASSERT_TRUE(scanWrittenFile(fromFile, fromFileScan, dir, bytes));
  Catalogue fromMemory;
  ScanState fromMemoryScan(fromFileSettings);
  scanText(fromMemory, fromMemoryScan, bytes);
  EXPECT_EQ(recordTexts(fromFile, fromFileScan), recordTexts(fromMemory, fromMemoryScan));
  // Three blocks with three declarations each make nine.
  EXPECT_EQ(fromFileScan.pendingMethods.size(), 9u);
  EXPECT_EQ(namesOf(fromFile.functions), (std::vector<std::string>{"last", "after"}));
  std::vector<uint32_t> lines;
  for (const MethodEntry* method = fromFileScan.pendingMethods.head(); method != nullptr;
       method = method->next) {
    lines.push_back(method->source.line);
  }
  std::vector<uint32_t> expected;
  for (std::size_t at = bytes.find("DefineEngineMethod"); at != std::string::npos;
       at = bytes.find("DefineEngineMethod", at + 1)) {
    // A line's number is the count of feeds before the keyword, plus one, since lines are counted
    // from 1.
    expected.push_back(static_cast<uint32_t>(std::count(bytes.begin(), bytes.begin() + at, '\n') + 1));
  }
  EXPECT_EQ(lines, expected);
  // "after" is the second function and stands on the last line. That line ends with a feed, so the
  // number of feeds in the whole text is its line number.
  EXPECT_EQ(fromFile.functions.head()->next->source.line,
            static_cast<uint32_t>(std::count(bytes.begin(), bytes.end(), '\n')));
}

TEST(NewerForms, ClassNamesLoseTheBlanksAroundThem) {
  // The blanks and tabs stand inside the parentheses, around the name. The expected lists are in
  // the order of the record kinds, objects before datablocks before events, and not in that of the
  // lines.
  const std::string bytes =
      "IMPLEMENT_CO_DATABLOCK_V1( WidgetData );\n"
      "\tIMPLEMENT_CO_SERVEREVENT_V1(\tPing );\n"
      "IMPLEMENT_CO_NETOBJECT_V1( Widget );\n";
  EXPECT_EQ(recordsOf(bytes), (std::vector<std::string>{"object NETOBJECT|Widget", "datablock WidgetData",
                                                        "event ServerEvent|Ping"}));
  // With the key off the datablock and the event keep the blanks as written, while the object's
  // name has lost them under either setting.
  EXPECT_EQ(recordsOf(bytes, false),
            (std::vector<std::string>{"object NETOBJECT|Widget", "datablock  WidgetData ",
                                      "event ServerEvent|\tPing "}));
}

TEST(NewerForms, LocalOffsetMacrosNameTheClassUntilUndefinedOrRedefined) {
  // A macro counts from its #define on, so "a" comes too early and "d" too late. "c" shows blanks
  // allowed throughout and a comment after the definition. "e" follows a redefinition to a number.
  // For "f" the macro hands on y rather than its own parameter x, and for "g" there is no blank
  // after "define", so neither makes a macro. Without a live macro both the member and the class
  // stay empty.
  const std::string bytes =
      "addField(\"a\", TypeS32, myOffset(mA));\n"
      "#define myOffset(field) Offset(field, FooData)\n"
      "addField(\"b\", TypeS32, myOffset(mB));\n"
      "  # define  other ( x )  Offset ( x , Bar ) // the bar's\n"
      "addProtectedField(\"c\", TypeS32, other(mC), &set, &get);\n"
      "#undef myOffset\n"
      "addField(\"d\", TypeS32, myOffset(mD));\n"
      "#define other 4\n"
      "addFieldV(\"e\", TypeS32, other(mE), &range);\n"
      "#define twice(x) Offset(y, Baz)\n"
      "addField(\"f\", TypeS32, twice(mF));\n"
      "#definemyOffset(x) Offset(x, Qux)\n"
      "addField(\"g\", TypeS32, myOffset(mG));\n";
  EXPECT_EQ(recordsOf(bytes), (std::vector<std::string>{
                                  "field a|TypeS32|||1|none",
                                  "field b|TypeS32|mB|FooData|1|none",
                                  "field c|TypeS32|mC|Bar|1|none",
                                  "field d|TypeS32|||1|none",
                                  "field e|TypeS32|||1|none",
                                  "field f|TypeS32|||1|none",
                                  "field g|TypeS32|||1|none",
                              }));
  // Macros end with their file.
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan, "#define myOffset(field) Offset(field, FooData)\n");
  // The second text is scanned with the same catalogue and state, so the macro is lost because a
  // new scope begins with each file, not because the state was cleared.
  scanText(catalogue, scan, "addField(\"b\", TypeS32, myOffset(mB));\n");
  EXPECT_EQ(recordTexts(catalogue, scan), std::vector<std::string>{"field b|TypeS32|||1|none"});
}

TEST(NewerForms, AFieldWithoutAClassNamesNoneAndIsUnknown) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  // The offsets of "a" and "b" are NULL and 0, which name no class. "a" also has a count and an
  // enum table, to show that these are still read by position when the offset tells nothing.
  scanText(catalogue, scan,
           "IMPLEMENT_CONOBJECT(Widget);\n"
           "addField(\"a\", TypeS32, NULL, 4, table, \"doc\");\n"
           "addField(\"b\", TypeS32, 0);\n"
           "addField(\"c\", TypeS32, Offset(mC, Widget));\n");
  // Scanning just leaves the fields pending. This step gives "c" to Widget, and puts the two
  // fields without a class on the unattached list with one diagnostic each.
  attachFields(catalogue, scan);
  EXPECT_EQ(namesOf(catalogue.unattachedFields), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(namesOf(catalogue.objects.head()->fields), std::vector<std::string>{"c"});
  ASSERT_EQ(catalogue.diagnostics.size(), 2u);
  EXPECT_EQ(catalogue.diagnostics[0].code, DiagnosticCode::UnknownOwner);
  EXPECT_EQ(catalogue.unattachedFields.head()->elementCount, "4");
  EXPECT_EQ(catalogue.unattachedFields.head()->enumTable, "table");
}

TEST(NewerForms, FieldsAndVariablesAreReadOverTheirLinesWithTheirDocs) {
  // The texts cover optional arguments left out and given. A missing count becomes 1, and for
  // "pos" the 3 is found after the two accessors. Flags after a field's doc are passed over, but
  // for the variable $name a literal followed by a further argument is not taken as its doc.
  // Adjacent literals are joined, and the :: in a variable's name becomes __ in its second form.
  const std::string bytes =
      "addField( \"mode\", TypeEnum, Offset( mMode, Widget ), 1, &gModeTable,\n"
      "   \"How it spins.\\n\" \"Either way.\", AbstractClassRep::FieldFlags );\n"
      "addField(\"list\", TypeS32, Offset(mList, Widget), MAX_ITEMS,\n"
      "   \"The items.\");\n"
      "addField(\"plain\", TypeS32,\n"
      "   Offset(mPlain, Widget));\n"
      "addProtectedField(\"pos\", TypePoint3F, Offset(mPos, Widget), &setPos, &defaultProtectedGetFn, 3,\n"
      "   \"Where it is.\", 0);\n"
      "addFieldV(\"rate\", TypeF32, Offset(mRate, Widget), &rateRange);\n"
      "Con::addVariable(\"$pref::Widget::rate\", TypeF32, &gRate,\n"
      "   \"How fast widgets spin.\");\n"
      "Con::addVariable(\"$count\", TypeS32, &gCount);\n"
      "Con::addVariable(\"$name\", TypeString, &gName, \"not a doc\", flags);\n";
  EXPECT_EQ(
      recordsOf(bytes),
      (std::vector<std::string>{
          "field mode|TypeEnum|mMode|Widget|1|&gModeTable [doc \"How it spins.\nEither way.\"]",
          "field list|TypeS32|mList|Widget|MAX_ITEMS|none [doc \"The items.\"]",
          "field plain|TypeS32|mPlain|Widget|1|none",
          "field pos|TypePoint3F|mPos|Widget|3|none [doc \"Where it is.\"]",
          "field rate|TypeF32|mRate|Widget|1|none",
          "variable $pref::Widget::rate|$pref__Widget__rate|TypeF32|&gRate [doc \"How fast widgets spin.\"]",
          "variable $count|$count|TypeS32|&gCount",
          "variable $name|$name|TypeString|&gName",
      }));
}

// Unlike the other newer forms, an unclosed field or variable is not dropped with a diagnostic:
// what its first line tells is kept. The lines after it are scanned as usual, so "next" is found
// as well.
TEST(NewerForms, AFieldOrVariableThatDoesNotCloseKeepsTheOneLineReadingOfItsFirstLine) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan,
           "addField(\"speed\", TypeF32, Offset(mSpeed, Widget), 4,\n"
           "ConsoleFunction(next, void, 1, 1, \"u\")\n"
           "Con::addVariable(\"$a\", TypeF32, &gA, \"");
  EXPECT_EQ(
      recordTexts(catalogue, scan),
      (std::vector<std::string>{"function next|void|1|1|\"u\" [doc \"u\"]",
                                "field speed|TypeF32|mSpeed|Widget|4|none", "variable $a|$a|TypeF32|&gA"}));
  EXPECT_TRUE(catalogue.diagnostics.empty());
}

TEST(NewerForms, AFieldReadWholeFromALongLineIsNotCut) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan,
           "addField(\"speed\", TypeF32, Offset(mSpeed, Widget), 4, table," + std::string(300, ' ') +
               "\"How fast.\");\n"
               "ConsoleFunction(spin, void, 2, 3, \"" +
               std::string(300, 'u') + "\")\n");
  EXPECT_EQ(recordTexts(catalogue, scan)[1], "field speed|TypeF32|mSpeed|Widget|4|table [doc \"How fast.\"]");
  // The classic forms read from one piece are cut as before.
  EXPECT_EQ(
      diagnosticLines(catalogue),
      std::vector<std::string>{"cut-line a.cc:2 this ConsoleFunction line is longer than 255 characters; "
                               "what follows them is not part of the declaration"});
}

TEST(NewerForms, FieldsBetweenAddGroupAndEndGroupHaveTheGroup) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  // The group's name is given as two literals to show that they are joined into "Motion". The last
  // group is left open on purpose, for the scan of the second text.
  scanText(catalogue, scan,
           "addField(\"before\", TypeS32, Offset(mA, W));\n"
           "   addGroup( \"Mo\" \"tion\" );\n"
           "addField(\"speed\", TypeF32, Offset(mSpeed, W));\n"
           "addProtectedField(\"mode\", TypeS32, Offset(mMode, W), &s, &g);\n"
           "   endGroup( \"Motion\" );\n"
           "addFieldV(\"after\", TypeS32, Offset(mB, W), &v);\n"
           "addGroup(\"Open\");\n"
           "addField(\"last\", TypeS32, Offset(mC, W));\n");
  // The same state is used again, but "Open" was never ended in the first text and must not reach
  // this field: a group lasts no longer than its file.
  scanText(catalogue, scan, "addField(\"other\", TypeS32, Offset(mD, W));\n");
  EXPECT_EQ(recordTexts(catalogue, scan), (std::vector<std::string>{
                                              "field before|TypeS32|mA|W|1|none",
                                              "field speed|TypeF32|mSpeed|W|1|none [group Motion]",
                                              "field mode|TypeS32|mMode|W|1|none [group Motion]",
                                              "field after|TypeS32|mB|W|1|none",
                                              "field last|TypeS32|mC|W|1|none [group Open]",
                                              "field other|TypeS32|mD|W|1|none",
                                          }));
}

TEST(NewerForms, CallbacksAndDescriptionsFindTheirClasses) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan,
           "IMPLEMENT_CO_DATABLOCK_V1( WidgetData );\n"
           "IMPLEMENT_CALLBACK(WidgetData, onLoad, void, (), (), \"Loaded.\");\n"
           "IMPLEMENT_CALLBACK(Nobody, onLost, void, (), (), \"\");\n"
           "ConsoleDocClass(WidgetData, \"Data of a widget.\");\n"
           "ConsoleDocClass(Nobody, \"Lost.\");\n");
  // Both steps need the scan to be finished, because they look up owners among the classes
  // recorded by then. Callbacks go first, which fixes the order of the two diagnostics expected
  // below.
  attachCallbacks(catalogue, scan);
  attachDescriptions(catalogue, scan);
  const DatablockEntry& data = *catalogue.datablocks.head();
  EXPECT_EQ(namesOf(data.callbacks), std::vector<std::string>{"onLoad"});
  EXPECT_EQ(docOf(data), "Data of a widget.");
  std::vector<std::string> codes;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    // The name in the diagnostic differs by kind: a lost callback is reported under its own name,
    // onLost, and a lost description under the class it was meant for, Nobody.
    codes.push_back(std::string(codeText(diagnostic.code)) + " " + diagnostic.name);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"unknown-owner onLost", "unknown-owner Nobody"}));
}

}  // namespace
