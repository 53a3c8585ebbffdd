// Tests of the declaration parsers: the record each form makes from one line.
#include "scanner/declaration_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/declaration_forms.h"
#include "scanner/source_scan.h"
#include "tests/support/catalogue_builders.h"

namespace {

struct LineCase {
  std::string line;
  std::vector<std::string> expected;
};

void expectRecords(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    Catalogue catalogue;
    RunSettings settings;
    ScanState scan(settings);
    scanLine(catalogue, scan, c.line);
    EXPECT_EQ(recordTexts(catalogue, scan), c.expected) << "line: " << c.line;
  }
}

TEST(DeclarationParser, WorkedExampleOfEveryForm) {
  const std::vector<LineCase> cases = {
      {"ConsoleFunction(spin, void, 2, 3, \"spin(count, speed)\")",
       {"function spin|void|2|3|\"spin(count,speed)\""}},
      {"IMPLEMENT_CO_NETOBJECT_V1( Widget );", {"object NETOBJECT|Widget"}},
      {"IMPLEMENT_CONOBJECT(SimGroup);", {"object CONOBJECT|SimGroup"}},
      {"\tIMPLEMENT_CO_DATABLOCK_V1( WidgetData );", {"datablock  WidgetData "}},
      {"IMPLEMENT_CO_SERVEREVENT_V1(SampleEvent);", {"event ServerEvent|SampleEvent"}},
      {"   addField(\"speed\", SpeedType, Where(mSpeed, Widget));",
       {"field speed|SpeedType|mSpeed|Widget|1|none"}},
      {"   addField(\"speed\", SpeedType, Where(mSpeed, Widget), 4, modeTable);",
       {"field speed|SpeedType|mSpeed|Widget|4|modeTable"}},
      {"Con::addCommand(\"spin\", cSpin, \"spin(count, speed)\", 2, 3);",
       {"function spin|cSpin|2|3|\"spin(count,speed)\""}},
      {"Con::addCommand(\"Widget\", \"spin\", cWidgetSpin, \"widget.spin(speed)\", 3, 3);",
       {"method Widget|spin|cWidgetSpin|3|3|\"widget.spin(speed)\""}},
      {"ConsoleMethod(Widget, spin, void, 2, 3, \"widget.spin(speed, mode)\") {",
       {"method Widget|spin|void|2|3|\"widget.spin(speed,mode)\""}},
      {"Con::addVariable(\"$demo::rate\", RateType, &gRate);",
       {"variable $demo::rate|$demo__rate|RateType|&gRate"}},
  };
  expectRecords(cases);
}

TEST(DeclarationParser, BlanksByForm) {
  const std::vector<LineCase> cases = {
      // Separated forms lose every blank, inside quotes too; names lose their
      // quotes, usages keep them.
      {"ConsoleFunction( \"spin\" , void , 2 , 3 , \" a\tb \" )", {"function spin|void|2|3|\"ab\""}},
      // Object names lose their blanks; datablock and event names keep them.
      {"IMPLEMENT_CONOBJECT( Sim\tGroup );", {"object CONOBJECT|SimGroup"}},
      {"IMPLEMENT_CO_DATABLOCK_V1 (\tWidget Data);", {"datablock \tWidget Data"}},
      {"  IMPLEMENT_CO_CLIENTEVENT_V1( Ping Event ,x);", {"event ClientEvent| Ping Event "}},
      {"IMPLEMENT_CO_NETEVENT_V1(Ping;x);", {"event NetEvent|Ping;x"}},
  };
  expectRecords(cases);
}

TEST(DeclarationParser, QuotesAndSeparators) {
  const std::vector<LineCase> cases = {
      // Separators inside double quotes do not separate.
      {"ConsoleFunction(echo, void, 2, 2, \"echo(a; b), (c)\")",
       {"function echo|void|2|2|\"echo(a;b),(c)\""}},
      // A backslash does not protect a quote: the usage ends at the comma
      // after the second quote.
      {"ConsoleFunction(say, void, 2, 2, \"say \\\"hi, there\\\"\")", {"function say|void|2|2|\"say\\\"hi"}},
      // An empty argument yields no token: the later ones move up a field and
      // the last one is missing.
      {"ConsoleFunction(spin, , 2, 3, \"u\")", {"function spin|2|3|0|"}},
      // Delimiters before the keyword are skipped by the parser as well.
      {");ConsoleMethod(Widget, stop, void, 2, 2, \"widget.stop()\")",
       {"method Widget|stop|void|2|2|\"widget.stop()\""}},
      // A variable name with several colons.
      {"Con::addVariable(\"$pref::Net::port\", TypeS32, &gPort);",
       {"variable $pref::Net::port|$pref__Net__port|TypeS32|&gPort"}},
  };
  expectRecords(cases);
}

TEST(DeclarationParser, TextAfterTheCallBecomesTokens) {
  const std::vector<LineCase> cases = {
      // Six arguments and a trailing comment: the comment is token 7, so the
      // method form is taken.
      {"Con::addCommand(\"spin\", cSpin, \"spin(count, speed)\", 2, 3); // spins",
       {"method spin|cSpin|\"spin(count,speed)\"|3|0|2"}},
      // addField without its optional arguments takes the trailing text as its
      // element count and, after the next separator, its enumeration table.
      {"addField(\"speed\", TypeF32, Offset(mSpeed, Widget)); // km/h, rounded",
       {"field speed|TypeF32|mSpeed|Widget|//km/h|rounded"}},
      // The optional tokens are cut at semicolons inside quotes too.
      {"addField(\"mode\", TypeEnum, Offset(mMode, Widget), 2, \"a;b\");",
       {"field mode|TypeEnum|mMode|Widget|2|\"a"}},
      // An element count without an enumeration table.
      {"addField(\"colors\", TypeColorF, Offset(colors, WidgetData), 4);",
       {"field colors|TypeColorF|colors|WidgetData|4|none"}},
      // Forms that read a fixed number of tokens ignore what follows.
      {"ConsoleFunction(spin, void, 2, 3, \"u\", extra) // note", {"function spin|void|2|3|\"u\""}},
      {"Con::addVariable(\"$rate\", TypeF32, &gRate); // per second",
       {"variable $rate|$rate|TypeF32|&gRate"}},
      {"Con::addCommand(\"W\", \"m\", cM, \"u\", 1, 2, extra);", {"method W|m|cM|1|2|\"u\""}},
  };
  expectRecords(cases);
}

TEST(DeclarationParser, ArgumentCountsInLines) {
  const std::vector<LineCase> cases = {
      {"ConsoleFunction(f, void, two, 0x10, \"u\")", {"function f|void|0|0|\"u\""}},
      {"ConsoleFunction(f, void, +4, -1, \"u\")", {"function f|void|4|-1|\"u\""}},
      {"ConsoleFunction(f, void, 99999999999, -99999999999, \"u\")",
       {"function f|void|2147483647|-2147483648|\"u\""}},
      // A carriage return is not a blank: it stays at the front of the token.
      {"ConsoleMethod(W, m, void, \r"
       "2, 3\r, \"u\")",
       {"method W|m|void|0|3|\"u\""}},
  };
  expectRecords(cases);
}

TEST(DeclarationParser, MissingTokens) {
  const std::vector<LineCase> cases = {
      // Without the naming token nothing is added.
      {"ConsoleFunction", {}},
      {"ConsoleFunction();", {}},
      {"IMPLEMENT_CONOBJECT", {}},
      {"IMPLEMENT_CO_NETOBJECT_V1()", {}},
      {"IMPLEMENT_CO_DATABLOCK_V1(", {}},
      {"IMPLEMENT_CO_SERVEREVENT_V1(,)", {}},
      {"addField(", {}},
      {"Con::addCommand(", {}},
      {"ConsoleMethod(Widget,", {}},
      {"Con::addVariable();", {}},
      // Later missing tokens keep the record defaults.
      {"ConsoleFunction(spin,", {"function spin||2|2|"}},
      {"ConsoleFunction(spin, void, 1", {"function spin|void|1|2|"}},
      {"addField(\"speed\", TypeF32,", {"field speed|TypeF32|||1|none"}},
      {"Con::addCommand(\"spin\", cSpin, \"u\"", {"function spin|cSpin|2|2|\"u\""}},
      {"ConsoleMethod(Widget, spin", {"method Widget|spin||2|2|"}},
      {"Con::addVariable(\"$a::b\"", {"variable $a::b|$a__b||"}},
      // A name that cleans down to nothing is kept as the empty text.
      {"ConsoleFunction(\"\", void, 1, 1, \"u\")", {"function |void|1|1|\"u\""}},
      {"ConsoleMethod(\" \", \"\", void, 1, 1, \"u\")", {"method ||void|1|1|\"u\""}},
      {"Con::addVariable(\"\", TypeF32, &g);", {"variable ||TypeF32|&g"}},
  };
  expectRecords(cases);
}

// The row of the form whose keyword is `keyword`.
const DeclarationForm& rowOf(std::string_view keyword) {
  for (const DeclarationForm& form : kDeclarationForms) {
    if (form.keyword == keyword) {
      return form;
    }
  }
  ADD_FAILURE() << "no form " << keyword;
  return kDeclarationForms[0];
}

TEST(DeclarationParser, ParsersTakeTheKindFromTheirRowNotFromTheText) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  const DeclarationForm& netObject = rowOf("IMPLEMENT_CO_NETOBJECT_V1");
  const DeclarationForm& clientEvent = rowOf("IMPLEMENT_CO_CLIENTEVENT_V1");
  netObject.parse(catalogue, scan, "IMPLEMENT_CONOBJECT(A);", netObject, {});
  clientEvent.parse(catalogue, scan, "IMPLEMENT_CO_SERVEREVENT_V1(B);", clientEvent, {});
  // A separated form's parser reads the text with its separators as carets.
  const DeclarationForm& function = rowOf("ConsoleFunction");
  function.parse(catalogue, scan, "ConsoleFunction^c^void^1^1^\"u\"^", function, {});
  EXPECT_EQ(
      recordTexts(catalogue, scan),
      (std::vector<std::string>{"function c|void|1|1|\"u\"", "object NETOBJECT|A", "event ClientEvent|B"}));
}

struct CountCase {
  std::string token;
  int32_t value;
};

TEST(DeclarationParser, ParseCountReadsFromTheFirstByteAndSaturates) {
  const CountCase cases[] = {
      {"", 0},
      {"7", 7},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"12abc", 12},
      {"0x10", 0},
      {"abc", 0},
      {"+", 0},
      {"-", 0},
      {"+-1", 0},
      {" 5", 0},
      {"\r"
       "5",
       0},
      {"\"5\"", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"-99999999999999999999999", -2147483647 - 1},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(parseCount(c.token), c.value) << "token: " << c.token;
  }
}

}  // namespace
