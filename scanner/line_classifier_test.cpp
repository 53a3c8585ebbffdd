// Tests of line classification: the form of a first token and the quick tests.
#include "scanner/line_classifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"

namespace {

struct KindCase {
  std::string line;
  std::string_view keyword;  // of the form the line selects; empty for none
};

// The keyword of the form a line selects, empty when it selects none.
std::string_view keywordOfLine(std::string_view line) {
  const DeclarationForm* form = formOfLine(line);
  // The empty text can stand for "no form" because the header's static assertion refuses keywords
  // shorter than a head, so no real form has an empty keyword.
  return form == nullptr ? std::string_view() : form->keyword;
}

// The same for a first token.
std::string_view keywordOfToken(std::string_view token) {
  const DeclarationForm* form = formOfToken(token);
  return form == nullptr ? std::string_view() : form->keyword;
}

TEST(LineClassifier, FormOfEachKeywordAndEveryEdgeOfTheFirstToken) {
  // The token is cut first, then stripped of blanks, then compared whole. The comment line below
  // is cut to "   // ConsoleFunction" and stripped to "//ConsoleFunction", which equals no
  // keyword, while "Con :: add\tCommand" strips to "Con::addCommand" and does match.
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

// formOfToken expects a token that is already cut: it drops blanks but not delimiters, so
// "addField(" matches nothing. The comparison covers the whole text, so the beginning of a
// keyword, such as "Con::add", is no match either.
TEST(LineClassifier, FormOfTokenComparesTheTokenWithoutItsBlanks) {
  EXPECT_EQ(keywordOfToken(" Con::addVariable\t"), "Con::addVariable");
  EXPECT_EQ(keywordOfToken("I MPLEMENT_CONOBJECT"), "IMPLEMENT_CONOBJECT");
  EXPECT_EQ(keywordOfToken("addField("), "");
  EXPECT_EQ(keywordOfToken("Con::add"), "");
  EXPECT_EQ(keywordOfToken(""), "");
}

// Whether a line declares, found the plain way: strtok's first token.
bool declaresByStrtok(const std::string& line) {
  // strtok writes a NUL over the delimiter that ends the token, so it works on a copy. The token
  // points into that copy, which lives until the function returns.
  std::string copy = line;
  const char* token = std::strtok(copy.data(), "(),;\n");
  return token != nullptr && formOfToken(token) != nullptr;
}

// The property runs one way: a line that declares must pass the quick test, or its declaration
// would be lost. A line that passes and declares nothing costs just a full examination.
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
  // Each line misses a full matching head. "addFiel(d" stops at the parenthesis after 7
  // characters, one short of "addField"; "ConsoleObject" shares 7 with "ConsoleMethod" and differs
  // at the eighth. In the last line the first token is the blank before the parenthesis, so no
  // character of the keyword is reached.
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
    // Gives one to three words per line, since the count runs down to 0 inclusive.
    for (int part = random() % 3; part >= 0; --part) {
      std::string word = words[random() % 8];
      for (int blanks = random() % 3; blanks > 0; --blanks) {
        // The position may equal the word's size, so blanks land before, inside and after the
        // keyword.
        word.insert(random() % (word.size() + 1), random() % 2 ? " " : "\t");
      }
      // The literal has six characters, so index 6 picks its terminating NUL. strtok takes that as
      // the end of the line, while the string_view given to the quick test goes on past it, and
      // the two must still agree on lines that declare.
      line += std::string(random() % 3, "(),; \t"[random() % 7]) + word;
    }
    if (declaresByStrtok(line)) {
      ++declaring;
      ASSERT_TRUE(mayHoldDeclaration(line)) << line;
    }
  }
  // Keeps the loop from passing emptily: if few of the generated lines declared anything, the
  // assertion inside would hardly have been tried.
  EXPECT_GT(declaring, 1000);
}

}  // namespace
