// Tests of the text clean-ups: blanks, separators and quotes.
#include "scanner/text_cleanup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CleanupCase {
  std::string input;
  std::string expected;
};

TEST(TextCleanup, StripBlanksRemovesOnlySpacesAndTabs) {
  const CleanupCase cases[] = {
      {"", ""},
      {" \t ", ""},
      {"\tCon :: add Command ( a )", "Con::addCommand(a)"},
      {"\"spin(count, speed)\"", "\"spin(count,speed)\""},
      {"a\rb\fc\vd\ne", "a\rb\fc\vd\ne"},
  };
  for (const CleanupCase& c : cases) {
    std::string text = c.input;
    stripBlanks(text);
    EXPECT_EQ(text, c.expected) << "input: " << c.input;
  }
}

TEST(TextCleanup, MarkSeparatorsLeavesQuotedTextAlone) {
  const CleanupCase cases[] = {
      {"", ""},
      {"f(a,b);", "f^a^b^^"},
      {"f(\"a,(b);\")", "f^\"a,(b);\"^"},
      // A backslash does not protect a quote: the second quote ends the
      // quoted text and the comma after it separates.
      {"f(\"a\\\"b,c\")", "f^\"a\\\"b^c\")"},
      // An unbalanced quote protects everything after it.
      {"f(a,\"b,c);", "f^a^\"b,c);"},
      {"a^b[c]{d}", "a^b[c]{d}"},
  };
  for (const CleanupCase& c : cases) {
    std::string text = c.input;
    markSeparators(text);
    EXPECT_EQ(text, c.expected) << "input: " << c.input;
  }
}

TEST(TextCleanup, CopySeparatedIsBothPassesInOne) {
  const CleanupCase cases[] = {
      {"", ""},
      {" \t ", ""},
      {"ConsoleFunction( echo, void, 2, 0, \"echo(text, more)\");",
       "ConsoleFunction^echo^void^2^0^\"echo(text,more)\"^^"},
      // Blanks between a quote and a separator change nothing.
      {"f( \" a , \" , b ) ;", "f^\"a,\"^b^^"},
      {"f(a,\"b, c);", "f^a^\"b,c);"},
  };
  for (const CleanupCase& c : cases) {
    std::string twoPasses = c.input;
    stripBlanks(twoPasses);
    markSeparators(twoPasses);
    ASSERT_EQ(twoPasses, c.expected) << "input: " << c.input;
    std::string out(c.input.size(), '?');
    out.resize(copySeparated(c.input, out.data()));
    EXPECT_EQ(out, c.expected) << "input: " << c.input;
  }
}

TEST(TextCleanup, StripQuotesRemovesSpacesAndQuotesButKeepsTabs) {
  const CleanupCase cases[] = {
      {"", ""},
      {"\"\"", ""},
      {"\"speed\"", "speed"},
      {" \"a b\"\t\\\"c", "ab\t\\c"},
  };
  for (const CleanupCase& c : cases) {
    std::string text = c.input;
    stripQuotes(text);
    EXPECT_EQ(text, c.expected) << "input: " << c.input;
  }
}

struct BlanksThenCase {
  std::string text;
  std::size_t from;
  std::string word;
  bool found;
  std::size_t after;  // where `i` stands afterwards
};

TEST(TextCleanup, BlanksThenPassesSpacesAndTabsOnlyThenTheWord) {
  const BlanksThenCase cases[] = {
      {"#define", 0, "#", true, 1},  // no blanks before the word
      {" \t # x", 0, "#", true, 4},  // spaces and tabs before it
      {"x  ::y", 1, "::", true, 5},  // from inside the text
      {"\n#", 0, "#", false, 0},     // a line end is no blank
      {"  (", 0, ",", false, 2},     // left after the blanks
      {"   ", 0, "(", false, 3},     // only blanks
      {"voi", 0, "void", false, 0},  // the text ends inside the word
  };
  for (const BlanksThenCase& c : cases) {
    std::size_t i = c.from;
    EXPECT_EQ(blanksThen(c.text, i, c.word), c.found) << c.text;
    EXPECT_EQ(i, c.after) << c.text;
    EXPECT_EQ(passBlanks(c.text, c.from), c.found ? c.after - c.word.size() : c.after) << c.text;
  }
}

}  // namespace
