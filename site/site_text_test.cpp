// Texts of the reference site: escaping for pages and for the index script,
// id forms, and the links to the source.
#include "site/site_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the text functions over tables of named cases and compares the exact bytes they give. Three
// tests share TextCase, whose `what` names the row that failed; the link test has a case type of
// its own because it needs a template, a file and a line. Inputs that hold a NUL are built with an
// explicit length, since a plain literal would end there.
const std::string kFffd = "\xEF\xBF\xBD";

struct TextCase {
  const char* what;
  std::string input;
  std::string expected;
};

TEST(SiteText, HtmlEscapesMarkupRepairsUtf8AndShowsControls) {
  // A cut sequence gives one U+FFFD for each of its bytes: E2 82 before "<" becomes two, and the
  // "<" after them is still read and escaped.
  const TextCase cases[] = {
      {"plain", "spin", "spin"},
      {"markup", "a<b && c>\"d\"", "a&lt;b &amp;&amp; c&gt;&quot;d&quot;"},
      {"an entity stays text", "&amp;", "&amp;amp;"},
      {"UTF-8 kept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"each invalid byte", "caf\xE9\xFF", "caf" + kFffd + kFffd},
      {"cut sequence", "\xE2\x82<", kFffd + kFffd + "&lt;"},
      {"tab kept", "a\tb", "a\tb"},
      {"NUL, CR, ESC and DEL as pictures", std::string("\0\r\x1B\x7F", 4),
       "\xE2\x90\x80\xE2\x90\x8D\xE2\x90\x9B\xE2\x90\xA1"},
      {"C1 control", "a\xC2\x85z", "a" + kFffd + "z"},
      {"noncharacters", "\xEF\xB7\x90\xEF\xBF\xBE\xF0\x9F\xBF\xBF", kFffd + kFffd + kFffd},
      {"highest private use kept", "\xF4\x8F\xBF\xBD", "\xF4\x8F\xBF\xBD"},
  };
  for (const TextCase& c : cases) {
    // Starting from a non-empty string shows that appendHtml adds to `out` and keeps what it held.
    std::string out = "[";
    appendHtml(out, c.input);
    EXPECT_EQ(out, "[" + c.expected) << c.what;
  }
}

TEST(SiteText, JsStringsEscapeQuotesBackslashesControlsAndLineSeparators) {
  const TextCase cases[] = {
      {"plain", "spin", "\"spin\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"controls", std::string("\0\n\x1F", 3), "\"\\u0000\\u000A\\u001F\""},
      {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},
      {"markup stays", "</script>", "\"</script>\""},
      {"invalid UTF-8", "\xC3(", "\"" + kFffd + "(\""},
      {"UTF-8 kept", "\xC3\xA9", "\"\xC3\xA9\""},
  };
  for (const TextCase& c : cases) {
    std::string out;
    appendJsString(out, c.input);
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(SiteText, IdFormKeepsLettersDigitsAndUnderscoreAndEncodesEveryOtherByte) {
  // The hyphen is itself encoded: "fn_19-a" becomes "fn_19", "-2D" and "a".
  const TextCase cases[] = {
      {"plain", "fn_19-a", "fn_19-2Da"},
      {"variable", "$pref::rate", "-24pref-3A-3Arate"},
      {"full stop and tilde", ".~", "-2E-7E"},
      {"space, slash, hash", " /#", "-20-2F-23"},
      {"UTF-8 bytes", "\xC3\xA9", "-C3-A9"},
      {"NUL", std::string("\0", 1), "-00"},
      {"empty", "", ""},
  };
  for (const TextCase& c : cases) {
    std::string out;
    appendIdForm(out, c.input);
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(SiteText, SourceLinksPercentEncodeTheFileButItsSlashesAndGiveTheLine) {
  struct Case {
    const char* linkTemplate;
    std::string file;
    uint32_t line;
    std::string url;
  };
  const Case cases[] = {
      {"https://example.org/engine/blob/main/{file}#L{line}", "game/widget.cc", 12,
       "https://example.org/engine/blob/main/game/widget.cc#L12"},
      {"https://x/{file}", "dir with space/caf\xC3\xA9#1?.cc", 3,
       "https://x/dir%20with%20space/caf%C3%A9%231%3F.cc"},
      {"{file}:{line}:{file}", "a%b", 7, "a%25b:7:a%25b"},
      {"https://x/{line}{nothing}", "a", 0, "https://x/0{nothing}"},
      {"no fields", "a", 1, "no fields"},
      {"backslash {file}", "a\\b", 1, "backslash a%5Cb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sourceLinkUrl(c.linkTemplate, c.file, c.line), c.url) << c.linkTemplate;
  }
  EXPECT_EQ(percentEncodedPath("Az09-._~/"), "Az09-._~/");
}

}  // namespace
