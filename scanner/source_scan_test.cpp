// Tests of the scan of one line: which lines are examined and the list each
// declaration reaches.
#include "scanner/source_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/run_settings.h"
#include "catalogue/scan_state.h"

namespace {

// How many records the lines handed to scanLine left in each list.
std::string listSizes(const Catalogue& catalogue, const ScanState& scan) {
  // Fields and methods are counted from the scan state's pending lists, the other five kinds from
  // the catalogue. Every list is named even when it is empty, so comparing the whole string also
  // catches a record that landed in a second or wrong list.
  return "functions " + std::to_string(catalogue.functions.size()) + ", objects " +
         std::to_string(catalogue.objects.size()) + ", datablocks " +
         std::to_string(catalogue.datablocks.size()) + ", events " + std::to_string(catalogue.events.size()) +
         ", fields " + std::to_string(scan.pendingFields.size()) + ", methods " +
         std::to_string(scan.pendingMethods.size()) + ", variables " +
         std::to_string(catalogue.variables.size());
}

// Must match the wording and order of listSizes exactly, since the two are compared as text; a
// label changed there has to change here and in the dispatch cases too.
const std::string kNothing =
    "functions 0, objects 0, datablocks 0, events 0, fields 0, methods 0, variables 0";

// `examined` is the value scanLine should return. True means only that the first-character test
// let the line through, not that a record was made.
struct FirstCharacterCase {
  std::string line;
  bool examined;
};

// Most ignored lines carry a complete ConsoleFunction after their first character, so empty lists
// show that nothing behind that character is parsed. The examined lines leave the lists empty as
// well, because no declaration keyword stands at their start. A slash is ignored only when a
// second slash or a star follows: "/" alone and "/ConsoleFunction" both pass the test.
TEST(SourceScan, FirstCharacterTestIgnoresLinesWhateverFollows) {
  const FirstCharacterCase cases[] = {
      {"", false},
      {"}", false},
      {"}ConsoleFunction(spin, void, 2, 3, \"u\")", false},
      {"{ConsoleFunction(spin, void, 2, 3, \"u\")", false},
      {"//ConsoleFunction(spin, void, 2, 3, \"u\")", false},
      {"/*ConsoleFunction(spin, void, 2, 3, \"u\")", false},
      {"*ConsoleFunction(spin, void, 2, 3, \"u\")", false},
      {"#ConsoleFunction(spin, void, 2, 3, \"u\")", false},
      {"#include \"widget.h\"", false},
      // Only the very first character counts.
      {" }", true},
      {"\t#define X", true},
      {" // a comment", true},
      {"/", true},
      {"/ConsoleFunction(spin, void, 2, 3, \"u\")", true},
      {");", true},
      {"int x = 0;", true},
  };
  for (const FirstCharacterCase& c : cases) {
    // A fresh catalogue and scan state for each case keep the counts to what this one line added.
    Catalogue catalogue;
    RunSettings settings;
    ScanState scan(settings);
    EXPECT_EQ(scanLine(catalogue, scan, c.line), c.examined) << "line: " << c.line;
    EXPECT_EQ(listSizes(catalogue, scan), kNothing) << "line: " << c.line;
  }
}

// `sizes` is the full listSizes text expected after the line, zeros included.
struct DispatchCase {
  std::string line;
  std::string sizes;
};

// Con::addCommand appears twice because its arguments decide the list: with one leading string,
// "spin", it counts as a function, and with two, "Widget" and "spin", as a pending method. The
// last case puts "static" before the keyword: the line is still examined, but it yields no record.
TEST(SourceScan, EachKeywordReachesItsOwnList) {
  const DispatchCase cases[] = {
      {"ConsoleFunction(spin, void, 2, 3, \"u\")",
       "functions 1, objects 0, datablocks 0, events 0, fields 0, methods 0, variables 0"},
      {"IMPLEMENT_CONOBJECT(Widget);",
       "functions 0, objects 1, datablocks 0, events 0, fields 0, methods 0, variables 0"},
      {"IMPLEMENT_CO_NETOBJECT_V1(Widget);",
       "functions 0, objects 1, datablocks 0, events 0, fields 0, methods 0, variables 0"},
      {"IMPLEMENT_CO_DATABLOCK_V1(WidgetData);",
       "functions 0, objects 0, datablocks 1, events 0, fields 0, methods 0, variables 0"},
      {"IMPLEMENT_CO_CLIENTEVENT_V1(Ping);",
       "functions 0, objects 0, datablocks 0, events 1, fields 0, methods 0, variables 0"},
      {"IMPLEMENT_CO_NETEVENT_V1(Ping);",
       "functions 0, objects 0, datablocks 0, events 1, fields 0, methods 0, variables 0"},
      {"IMPLEMENT_CO_SERVEREVENT_V1(Ping);",
       "functions 0, objects 0, datablocks 0, events 1, fields 0, methods 0, variables 0"},
      {"Con::addCommand(\"spin\", cSpin, \"u\", 2, 3);",
       "functions 1, objects 0, datablocks 0, events 0, fields 0, methods 0, variables 0"},
      {"Con::addCommand(\"Widget\", \"spin\", cSpin, \"u\", 2, 3);",
       "functions 0, objects 0, datablocks 0, events 0, fields 0, methods 1, variables 0"},
      {"addField(\"speed\", TypeF32, Offset(mSpeed, Widget));",
       "functions 0, objects 0, datablocks 0, events 0, fields 1, methods 0, variables 0"},
      {"ConsoleMethod(Widget, spin, void, 2, 3, \"u\")",
       "functions 0, objects 0, datablocks 0, events 0, fields 0, methods 1, variables 0"},
      {"Con::addVariable(\"$rate\", TypeF32, &gRate);",
       "functions 0, objects 0, datablocks 0, events 0, fields 0, methods 0, variables 1"},
      {"static ConsoleFunction(spin, void, 2, 3, \"u\")", kNothing},
  };
  for (const DispatchCase& c : cases) {
    Catalogue catalogue;
    RunSettings settings;
    ScanState scan(settings);
    // The return value is true for the "static" line too, since it depends on the first characters
    // and not on whether a record came out.
    EXPECT_TRUE(scanLine(catalogue, scan, c.line)) << "line: " << c.line;
    EXPECT_EQ(listSizes(catalogue, scan), c.sizes) << "line: " << c.line;
  }
}

// The list sizes cannot tell apart kinds that share a list, so this test reads the kind of each
// entry. All five lines go into one catalogue, and following `next` from the head meets the
// entries in the order the lines were scanned.
TEST(SourceScan, KindsOfObjectsAndEventsFollowTheirKeyword) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  scanLine(catalogue, scan, "IMPLEMENT_CONOBJECT(A);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_NETOBJECT_V1(B);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_CLIENTEVENT_V1(C);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_NETEVENT_V1(D);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_SERVEREVENT_V1(E);");
  // These sizes are asserted, not just expected, because the checks below follow `next` and would
  // dereference a null pointer if an entry were missing.
  ASSERT_EQ(catalogue.objects.size(), 2u);
  ASSERT_EQ(catalogue.events.size(), 3u);
  const ObjectEntry* object = catalogue.objects.head();
  EXPECT_EQ(object->kind, ObjectKind::CONOBJECT);
  EXPECT_EQ(object->next->kind, ObjectKind::NETOBJECT);
  const EventEntry* event = catalogue.events.head();
  EXPECT_EQ(event->kind, EventKind::ClientEvent);
  EXPECT_EQ(event->next->kind, EventKind::NetEvent);
  EXPECT_EQ(event->next->next->kind, EventKind::ServerEvent);
}

}  // namespace
