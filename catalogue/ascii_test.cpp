// The shared ASCII facts.
#include "catalogue/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sample takes the bytes just outside each letter range, '@' and '[' around A to Z and '`' and
// '{' around a to z, so a bound that is off by one shows up as a changed byte.
TEST(Ascii, FoldsOnlyAsciiUpperCaseLetters) {
  const std::string from = std::string("AZaz09@[`{ \x7F") + "\xC3\x80\xFF";
  const std::string to = std::string("azaz09@[`{ \x7F") + "\xC3\x80\xFF";
  std::string folded;
  for (char c : from) {
    folded.push_back(foldAscii(c));
  }
  EXPECT_EQ(folded, to);
}

// Each byte's class, at the edges of the letter and digit ranges and beyond
// ASCII: L a letter, D a digit, - neither.
TEST(Ascii, LettersAndDigitsAreAsciiOnly) {
  const std::string bytes = std::string("@AZ[`az{/09:_ \x7F") + "\xC3\x80\xFF";
  std::string classes;
  for (char c : bytes) {
    classes.push_back(isAsciiLetter(c) ? 'L' : isAsciiDigit(c) ? 'D' : '-');
    EXPECT_EQ(isAsciiAlnum(c), isAsciiLetter(c) || isAsciiDigit(c)) << static_cast<int>(c);
  }
  EXPECT_EQ(classes, "-LL--LL--DD-------");
}

TEST(Ascii, PercentEncodingKeepsLettersDigitsAndTheKeepSet) {
  struct Case {
    std::string text;
    const char* keep;
    const char* encoded;
  };
  // A percent sign in the text is encoded like other bytes unless the keep set names it. The
  // explicit length 3 carries the zero byte into the text, where a bare literal would end at it.
  const Case cases[] = {
      {"Widget09", "", "Widget09"},
      {"a b/c", "/", "a%20b/c"},
      {"a b/c", "", "a%20b%2Fc"},
      {"100%", "%", "100%"},
      {"100%", "", "100%25"},
      {"\xC3\xA9\x7F", "", "%C3%A9%7F"},
      {std::string("a\0b", 3), "-._~", "a%00b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Starting from "x" rather than an empty text proves the function appends and leaves what was
    // there.
    std::string out = "x";
    appendPercentEncoded(out, c.text, c.keep);
    EXPECT_EQ(out, std::string("x") + c.encoded) << c.text;
  }
}

}  // namespace
