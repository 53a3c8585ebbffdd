// Tests of whole-declaration reading: where a declaration closes, how its
// arguments split, and the types, docs and parameters made of them.
#include "scanner/declaration_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ExtentCase {
  std::string text;  // from the keyword's line start; the keyword is "K"
  DeclarationExtent::Outcome outcome;
  std::string inside;
};

TEST(DeclarationText, TheParenthesisAfterTheKeywordClosesOutsideLiteralsAndComments) {
  const ExtentCase cases[] = {
      {"K(a, b)", DeclarationExtent::Closed, "a, b"},
      {"K  \n  (a)", DeclarationExtent::Closed, "a"},
      {"K /* ( */ // (\n(a)", DeclarationExtent::Closed, "a"},
      {"K(f(x), \")\", ')', '\\'')", DeclarationExtent::Closed, "f(x), \")\", ')', '\\''"},
      {"K(a, // )\n b /* ) */)", DeclarationExtent::Closed, "a, // )\n b /* ) */"},
      {"K(\"a\\\"b)\")", DeclarationExtent::Closed, "\"a\\\"b)\""},
      // A backslash before a line end inside a literal joins the lines.
      {"K(\"a\\\n)b\")", DeclarationExtent::Closed, "\"a\\\n)b\""},
      {"K(\"a\\\r\n)b\")", DeclarationExtent::Closed, "\"a\\\r\n)b\""},
      // A literal left open ends at its line's end.
      {"K(\"a)\n)", DeclarationExtent::Closed, "\"a)\n"},
      {"K;", DeclarationExtent::NoParenthesis, ""},
      {"K x(a)", DeclarationExtent::NoParenthesis, ""},
      {"K(a", DeclarationExtent::Cut, ""},
      {"K(a /* ) ", DeclarationExtent::Cut, ""},
      {"K", DeclarationExtent::Cut, ""},
  };
  for (const ExtentCase& c : cases) {
    DeclarationExtent extent = findDeclaration(c.text, 1);
    EXPECT_EQ(extent.outcome, c.outcome) << c.text;
    EXPECT_EQ(std::string(extent.inside), c.inside) << c.text;
  }
}

TEST(DeclarationText, TheLimitsAre400LinesAnd64KiBFromTheKeywordsLineStart) {
  // The keyword's line counts: the 400th line may close, the 401st not.
  std::string lines = "K(a,\n";
  for (int i = 2; i < 400; ++i) {
    lines += "b,\n";
  }
  EXPECT_EQ(findDeclaration(lines + ")", 1).outcome, DeclarationExtent::Closed);
  EXPECT_EQ(findDeclaration(lines + "\n)", 1).outcome, DeclarationExtent::Cut);
  // Line ends count among the bytes: a closing parenthesis at offset 65535
  // is within the limit, one at 65536 is not.
  std::string bytes = "K(\r\n" + std::string(65535 - 4, 'x');
  EXPECT_EQ(findDeclaration(bytes + ")", 1).outcome, DeclarationExtent::Closed);
  EXPECT_EQ(findDeclaration(bytes + "x)", 1).outcome, DeclarationExtent::Cut);
}

struct SplitCase {
  std::string inside;
  std::vector<std::string> pieces;
};

TEST(DeclarationText, ArgumentsSplitAtTopLevelCommasOnly) {
  const SplitCase cases[] = {
      {"", {}},
      {"  /* none */ \n", {}},
      {"a", {"a"}},
      {"Name, , \"\"", {"Name", " ", " \"\""}},
      {",", {"", ""}},
      {"f(a, b), [c, d], {e, f}", {"f(a, b)", " [c, d]", " {e, f}"}},
      {"\"a, b\", 'x', ',' // c, d\n, e /* f, g */", {"\"a, b\"", " 'x'", " ',' // c, d\n", " e /* f, g */"}},
      {"Vector<S32, F32> v, Map<A, Vector<B, C>> m", {"Vector<S32, F32> v", " Map<A, Vector<B, C>> m"}},
      // A closing parenthesis closes every "<" still open inside it.
      {"f(a < b), c", {"f(a < b)", " c"}},
      {"a -> b, c", {"a -> b", " c"}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> pieces;
    for (std::string_view piece : splitArguments(c.inside)) {
      pieces.emplace_back(piece);
    }
    EXPECT_EQ(pieces, c.pieces) << c.inside;
  }
}

struct TextCase {
  std::string piece;
  std::string text;
};

TEST(DeclarationText, NormalizedTextsHaveOneSpaceForEachRunOfBlanksLineEndsAndComments) {
  const TextCase cases[] = {
      {"  const   char *\t", "const char *"},
      {"\r\n unsigned /* the count */\n int // of them\n", "unsigned int"},
      {"\"a  b\"   \"c\"", "\"a  b\" \"c\""},
      {" /* only */ ", ""},
      {"\t\"a \\\"//\tb\" // c\n&x", "\"a \\\"//\tb\" &x"},
      // The backslash and line end that join a literal's lines are left out.
      {"\"one \\\ntwo\\\r\n\"", "\"one two\""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(normalized(c.piece), c.text) << c.piece;
    std::string compact = c.text;
    compact.erase(
        std::remove_if(compact.begin(), compact.end(), [](char b) { return b == ' ' || b == '\t'; }),
        compact.end());
    EXPECT_EQ(compacted(c.piece), compact) << c.piece;
  }
}

TEST(DeclarationText, DocsDecodeEveryEscapeAndJoinTheLiterals) {
  const TextCase cases[] = {
      {"\"a\\nb\\tc\\rd\"", "a\nb\tc\rd"},
      {"\"\\\\ \\\" \\' \\a\\b\\f\\v\"", std::string("\\ \" ' \a\b\f\v")},
      {"\"\\x41\\x4a\\x4B!\"", "AJK!"},
      // Every hex digit counts; the byte is the value's low eight bits.
      {"\"\\x141\\x0000041\"", "AA"},
      {"\"\\101\\60\\0619\"", "A019"},
      {"\"a\\0b\"", std::string("a\0b", 3)},
      {"\"\\777\"", "\xFF"},
      // An unknown escape keeps its character; \x without a digit too.
      {"\"\\q\\?\\xg\"", "q?xg"},
      {"\"one \\\ntwo\"", "one two"},
      {"\"one \\\r\ntwo\"", "one two"},
      {"\"first \"\n  \"second\"", "first second"},
      {"\"a\" MACRO \"b\" /* \"c\" */ // \"d\"\n 'e' \"f\"", "abf"},
      {"nothing", ""},
      {"\"\"", ""},
      {"\"open", "open"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(decodedLiterals(c.piece), c.text) << c.piece;
  }
}

struct ParameterCase {
  std::string group;
  std::string defaults;
  std::vector<std::string> parameters;  // "type|name" or "type|name|default"
};

TEST(DeclarationText, ParametersAreTypeAndNameWithTheDefaultsOfTheLastOnes) {
  const ParameterCase cases[] = {
      {"()", "()", {}},
      {"( void )", "", {}},
      {"(const char* message)", "()", {"const char*|message"}},
      {"(Point3F pos, S32, const char*, unsigned int)",
       "",
       {"Point3F|pos", "S32|", "const char*|", "unsigned int|"}},
      {"(S32 a, S32 b, S32 c)", "(1, 2)", {"S32|a", "S32|b|1", "S32|c|2"}},
      {"(S32 a)", "(1, 2)", {"S32|a|2"}},
      {"(const char * msg, F32 /* seconds */ wait)",
       "( \"\" , 0.5f )",
       {"const char *|msg|\"\"", "F32|wait|0.5f"}},
      {"(\n  Vector<S32, F32> list,\n  long long\n)", "", {"Vector<S32, F32>|list", "long long|"}},
      {"(S32 a[4], bool on)", "(true)", {"S32 a[4]|", "bool|on|true"}},
  };
  for (const ParameterCase& c : cases) {
    std::vector<std::string> parameters;
    for (const Parameter& parameter : parametersOf(c.group, c.defaults)) {
      parameters.push_back(parameter.type + "|" + parameter.name +
                           (parameter.hasDefault ? "|" + parameter.defaultValue : ""));
    }
    EXPECT_EQ(parameters, c.parameters) << c.group << " " << c.defaults;
  }
}

TEST(DeclarationText, LiteralsAndCallsAreToldApart) {
  EXPECT_TRUE(startsWithStringLiteral(" /* doc */ \"a\" \"b\""));
  EXPECT_FALSE(startsWithStringLiteral("flags | \"a\""));
  EXPECT_TRUE(isIntegerLiteral(" 4 "));
  EXPECT_TRUE(isIntegerLiteral("0x10u"));
  EXPECT_FALSE(isIntegerLiteral("1.5f"));
  EXPECT_FALSE(isIntegerLiteral("count"));
  std::string name;
  std::vector<std::string_view> arguments;
  ASSERT_TRUE(callOf(" Offset ( mSpeed , Widget ) ", name, arguments));
  EXPECT_EQ(name, "Offset");
  EXPECT_EQ(arguments.size(), 2u);
  EXPECT_FALSE(callOf("NULL", name, arguments));
  EXPECT_FALSE(callOf("Offset(a, b) + 4", name, arguments));
}

TEST(DeclarationText, ANulByteBlanksTheRestOfItsLineAndEveryOffsetStays) {
  using namespace std::string_literals;
  struct NulCase {
    std::string text;
    std::size_t upTo;
    std::string expected;
  };
  const NulCase cases[] = {
      {"ab\0cd\r\nef"s, 100, "ab   \r\nef"},
      {"\0\n\0x"s, 100, " \n  "},
      {"a\0b\nc\0d"s, 4, "a  \n"},
  };
  for (const NulCase& c : cases) {
    std::string scratch;
    EXPECT_EQ(std::string(withoutNulBytes(c.text, c.upTo, scratch)), c.expected);
  }
  // Without a NUL byte among the bytes looked at, the text itself is given.
  const std::string clean = "abc\n"s + '\0';
  std::string scratch;
  EXPECT_EQ(withoutNulBytes(clean, 4, scratch).data(), clean.data());
  EXPECT_EQ(withoutNulBytes(clean, 4, scratch).size(), clean.size());
}

}  // namespace
