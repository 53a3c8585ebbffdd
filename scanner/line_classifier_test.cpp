// Tests of line classification: first character, first token and dispatch.
#include "scanner/line_classifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"

namespace {

// How many records the lines handed to scanLine left in each list.
std::string listSizes(const Catalogue& catalogue, const ScanState& scan) {
  return "functions " + std::to_string(catalogue.functions.size()) + ", objects " +
         std::to_string(catalogue.objects.size()) + ", datablocks " +
         std::to_string(catalogue.datablocks.size()) + ", events " + std::to_string(catalogue.events.size()) +
         ", fields " + std::to_string(scan.pendingFields.size()) + ", methods " +
         std::to_string(scan.pendingMethods.size()) + ", variables " +
         std::to_string(catalogue.variables.size());
}

const std::string kNothing =
    "functions 0, objects 0, datablocks 0, events 0, fields 0, methods 0, variables 0";

struct KindCase {
  std::string line;
  std::string_view keyword;  // of the form the line selects; empty for none
};

// The keyword of the form a line selects, empty when it selects none.
std::string_view keywordOfLine(std::string_view line) {
  const DeclarationForm* form = formOfLine(line);
  return form == nullptr ? std::string_view() : form->keyword;
}

// The same for a first token.
std::string_view keywordOfToken(std::string_view token) {
  const DeclarationForm* form = formOfToken(token);
  return form == nullptr ? std::string_view() : form->keyword;
}

TEST(LineClassifier, FormOfEachKeywordAndEveryEdgeOfTheFirstToken) {
  const KindCase cases[] = {
      {"ConsoleFunction(spin, void, 2, 3, \"u\")", "ConsoleFunction"},
      {"IMPLEMENT_CONOBJECT(Widget);", "IMPLEMENT_CONOBJECT"},
      {"IMPLEMENT_CO_NETOBJECT_V1(Widget);", "IMPLEMENT_CO_NETOBJECT_V1"},
      {"IMPLEMENT_CO_DATABLOCK_V1(WidgetData);", "IMPLEMENT_CO_DATABLOCK_V1"},
      {"IMPLEMENT_CO_CLIENTEVENT_V1(Ping);", "IMPLEMENT_CO_CLIENTEVENT_V1"},
      {"IMPLEMENT_CO_NETEVENT_V1(Ping);", "IMPLEMENT_CO_NETEVENT_V1"},
      {"IMPLEMENT_CO_SERVEREVENT_V1(Ping);", "IMPLEMENT_CO_SERVEREVENT_V1"},
      {"Con::addCommand(\"spin\", cSpin, \"u\", 2, 3);", "Con::addCommand"},
      {"addField(\"speed\", TypeF32, Offset(mSpeed, Widget));", "addField"},
      {"ConsoleMethod(Widget, spin, void, 2, 3, \"u\")", "ConsoleMethod"},
      {"Con::addVariable(\"$rate\", TypeF32, &gRate);", "Con::addVariable"},
      {"ConsoleFunction", "ConsoleFunction"},
      // Leading blanks and tabs.
      {"\tCon::addCommand(\"spin\", cSpin, \"u\", 2, 3);", "Con::addCommand"},
      {"    addField(\"speed\", TypeF32, Offset(mSpeed, Widget));", "addField"},
      {" \t \tConsoleMethod(Widget, spin, void, 2, 3, \"u\")", "ConsoleMethod"},
      // Blanks before the parenthesis and inside the keyword.
      {"ConsoleFunction (spin, void, 2, 3, \"u\")", "ConsoleFunction"},
      {"Con :: add\tCommand(\"spin\", cSpin, \"u\", 2, 3);", "Con::addCommand"},
      {"IMPLEMENT_CO_NET OBJECT_V1 (Widget);", "IMPLEMENT_CO_NETOBJECT_V1"},
      // A word before the keyword.
      {"static ConsoleFunction(spin, void, 2, 3, \"u\")", ""},
      {"void ConsoleMethod(Widget, spin, void, 2, 3, \"u\")", ""},
      // A longer identifier that begins with a keyword.
      {"ConsoleFunction2(spin, void, 2, 3, \"u\")", ""},
      {"addFieldValue(\"unused\", 0);", ""},
      // Delimiters before the keyword are skipped.
      {");ConsoleFunction(spin, void, 2, 3, \"u\")", "ConsoleFunction"},
      {",(;)addField(\"speed\", TypeF32, Offset(mSpeed, Widget));", "addField"},
      // Letter case matters.
      {"consolefunction(spin, void, 2, 3, \"u\")", ""},
      {"AddField(\"speed\", TypeF32, Offset(mSpeed, Widget));", ""},
      {"CON::ADDVARIABLE(\"$rate\", TypeF32, &gRate);", ""},
      // Only spaces and tabs are blanks: a carriage return stays in the token.
      {"IMPLEMENT_CONOBJECT\r(Widget);", ""},
      // A comment that passes the first-character test.
      {"   // ConsoleFunction(spin, void, 2, 3, \"u\")", ""},
      // Lines without a token, or with a blank token.
      {");", ""},
      {"(),;", ""},
      {" \t ", ""},
      {"", ""},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(keywordOfLine(c.line), c.keyword) << "line: " << c.line;
  }
}

TEST(LineClassifier, FormOfTokenComparesTheTokenWithoutItsBlanks) {
  EXPECT_EQ(keywordOfToken(" Con::addVariable\t"), "Con::addVariable");
  EXPECT_EQ(keywordOfToken("I MPLEMENT_CONOBJECT"), "IMPLEMENT_CONOBJECT");
  EXPECT_EQ(keywordOfToken("addField("), "");
  EXPECT_EQ(keywordOfToken("Con::add"), "");
  EXPECT_EQ(keywordOfToken(""), "");
}

struct FirstCharacterCase {
  std::string line;
  bool examined;
};

TEST(LineClassifier, FirstCharacterTestIgnoresLinesWhateverFollows) {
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
    Catalogue catalogue;
    RunSettings settings;
    ScanState scan(settings);
    EXPECT_EQ(scanLine(catalogue, scan, c.line), c.examined) << "line: " << c.line;
    EXPECT_EQ(listSizes(catalogue, scan), kNothing) << "line: " << c.line;
  }
}

struct DispatchCase {
  std::string line;
  std::string sizes;
};

TEST(LineClassifier, EachKeywordReachesItsOwnList) {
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
    EXPECT_TRUE(scanLine(catalogue, scan, c.line)) << "line: " << c.line;
    EXPECT_EQ(listSizes(catalogue, scan), c.sizes) << "line: " << c.line;
  }
}

TEST(LineClassifier, KindsOfObjectsAndEventsFollowTheirKeyword) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  scanLine(catalogue, scan, "IMPLEMENT_CONOBJECT(A);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_NETOBJECT_V1(B);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_CLIENTEVENT_V1(C);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_NETEVENT_V1(D);");
  scanLine(catalogue, scan, "IMPLEMENT_CO_SERVEREVENT_V1(E);");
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

// Whether a line declares, found the plain way: strtok's first token.
bool declaresByStrtok(const std::string& line) {
  std::string copy = line;
  const char* token = std::strtok(copy.data(), "(),;\n");
  return token != nullptr && formOfToken(token) != nullptr;
}

TEST(LineClassifier, QuickTestPassesEveryLineThatDeclares) {
  const std::string lines[] = {
      "ConsoleFunction(spin, void, 2, 3, \"u\")",
      ";(  addField(\"a\", T, O);",
      "C o n::add\tVariable(\"$a\");",
      "IMPLEMENT_CO_NET OBJECT_V1 (Widget);",
      "ConsoleMethod",
      "Con::addCommand",
  };
  for (const std::string& line : lines) {
    ASSERT_TRUE(declaresByStrtok(line)) << line;
    EXPECT_TRUE(mayHoldDeclaration(line)) << line;
  }
  const std::string refused[] = {"Con::errorf(x);", "ConsoleObject", "addFiel(d", "auto a = 1;",
                                 " (ConsoleMethod"};
  for (const std::string& line : refused) {
    EXPECT_FALSE(mayHoldDeclaration(line)) << line;
  }
  // Keywords broken up by blanks and delimiters, and near misses.
  std::mt19937 random(3);
  int declaring = 0;
  const char* const words[] = {"ConsoleFunction", "IMPLEMENT_CONOBJECT", "Con::addCommand", "addField",
                               "ConsoleMethod",   "Con::addVariable",    "Con::add",        "Console"};
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (int part = random() % 3; part >= 0; --part) {
      std::string word = words[random() % 8];
      for (int blanks = random() % 3; blanks > 0; --blanks) {
        word.insert(random() % (word.size() + 1), random() % 2 ? " " : "\t");
      }
      line += std::string(random() % 3, "(),; \t"[random() % 7]) + word;
    }
    if (declaresByStrtok(line)) {
      ++declaring;
      ASSERT_TRUE(mayHoldDeclaration(line)) << line;
    }
  }
  EXPECT_GT(declaring, 1000);
}

}  // namespace
