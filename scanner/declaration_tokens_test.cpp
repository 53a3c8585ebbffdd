// Tests of the declaration text tokenizer: how literals, comments,
// backslash-newlines, marks and words are cut.
#include "scanner/declaration_tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The tokens of a text, each written as its kind's letter (G, L, M, W) and
// its bytes, with a "!" after a literal left open.
std::vector<std::string> tokensOf(std::string_view text, std::size_t from = 0) {
  static constexpr char kLetters[] = {'G', 'L', 'M', 'W'};
  std::vector<std::string> tokens;
  DeclarationTokens cutter(text, from);
  DeclarationTokens::Token token;
  std::size_t expectedBegin = from;
  while (cutter.next(token)) {
    EXPECT_EQ(token.begin, expectedBegin) << "a token does not start where the one before it ended";
    EXPECT_LT(token.begin, token.end);
    expectedBegin = token.end;
    std::string written(1, kLetters[token.kind]);
    written += text.substr(token.begin, token.end - token.begin);
    if (token.kind == DeclarationTokens::Literal && !token.closed) {
      written += '!';
    }
    tokens.push_back(written);
    EXPECT_EQ(cutter.position(), token.end);
  }
  EXPECT_EQ(expectedBegin, std::max(from, text.size())) << "the tokens do not cover the text";
  return tokens;
}

struct TokenCase {
  std::string text;
  std::vector<std::string> tokens;
};

TEST(DeclarationTokens, CutsLiteralsCommentsMarksAndWords) {
  const TokenCase cases[] = {
      {"", {}},
      {"a_b1 c", {"Wa_b1", "G ", "Wc"}},
      // Operators and ";" stand in words; brackets and commas are marks.
      {"x->y;z", {"Wx-", "M>", "Wy;z"}},
      {"f(a,b)[c]{d}<e>",
       {"Wf", "M(", "Wa", "M,", "Wb", "M)", "M[", "Wc", "M]", "M{", "Wd", "M}", "M<", "We", "M>"}},
      // One gap holds blanks, line ends, both comments and backslash-newlines.
      {"a \t\r\n/* x */ // y\n\\\n\\\r\nb", {"Wa", "G \t\r\n/* x */ // y\n\\\n\\\r\n", "Wb"}},
      // A line comment ends before its line feed, which the gap takes too.
      {"a// c\nb", {"Wa", "G// c\n", "Wb"}},
      {"a// c", {"Wa", "G// c"}},
      {"a/* open", {"Wa", "G/* open"}},
      // A "/" or "\" that starts neither is a mark.
      {"a/b\\c", {"Wa", "M/", "Wb", "M\\", "Wc"}},
      {"a/", {"Wa", "M/"}},
      // After blanks, a comment or backslash-newline goes on the gap, and
      // anything else starts the next token.
      {"a \t/* c */ \\\nb", {"Wa", "G \t/* c */ \\\n", "Wb"}},
      {"a /b", {"Wa", "G ", "M/", "Wb"}},
      {"a \\x", {"Wa", "G ", "M\\", "Wx"}},
      {"a \"s\"", {"Wa", "G ", "L\"s\""}},
      {"a (", {"Wa", "G ", "M("}},
      {"\\", {"M\\"}},
      {"\\\r", {"M\\", "G\r"}},
      // Literals: escapes, both quotes, a backslash-newline inside joins lines.
      {"\"a,b\"'c'", {"L\"a,b\"", "L'c'"}},
      {"\"a\\\"b\" x", {"L\"a\\\"b\"", "G ", "Wx"}},
      {"'\\''", {"L'\\''"}},
      {"\"a'b\"", {"L\"a'b\""}},
      {"\"a\\\nb\"", {"L\"a\\\nb\""}},
      {"\"a\\\r\nb\"", {"L\"a\\\r\nb\""}},
      {"\"/* no comment */\"", {"L\"/* no comment */\""}},
      // A literal left open ends before its line's feed, or at the text's end.
      {"\"open\nb", {"L\"open!", "G\n", "Wb"}},
      {"\"open", {"L\"open!"}},
      {"\"esc\\", {"L\"esc\\!"}},
      {"1'000", {"W1", "L'000!"}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
  }
}

TEST(DeclarationTokens, StartsAtTheOffsetGiven) {
  EXPECT_EQ(tokensOf("ab(c)", 2), (std::vector<std::string>{"M(", "Wc", "M)"}));
  EXPECT_EQ(tokensOf("ab", 2), std::vector<std::string>{});
}

TEST(DeclarationTokens, TellsBackslashNewlinesAndGapEnds) {
  EXPECT_EQ(DeclarationTokens::spliceLength("\\\n", 0), 2u);
  EXPECT_EQ(DeclarationTokens::spliceLength("\\\r\n", 0), 3u);
  EXPECT_EQ(DeclarationTokens::spliceLength("\\\r", 0), 0u);
  EXPECT_EQ(DeclarationTokens::spliceLength("\\n", 0), 0u);
  EXPECT_EQ(DeclarationTokens::spliceLength("\\", 0), 0u);
  EXPECT_EQ(DeclarationTokens::gapEnd("x  /**/ y", 1), 8u);
  EXPECT_EQ(DeclarationTokens::gapEnd("x/y", 1), 1u);
  EXPECT_EQ(DeclarationTokens::gapEnd("x", 1), 1u);
}

}  // namespace
