#include "html/html_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  const char* text;
  const char* written;
};

TEST(HtmlEscape, ReplacesTheThreeMarkupBytesAndKeepsEveryOther) {
  const EscapeCase cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a<b>&c", "a&lt;b&gt;&amp;c"},
      {"&amp;", "&amp;amp;"},
      {"<<>>", "&lt;&lt;&gt;&gt;"},
      {"\"quoted\" 'x'", "\"quoted\" 'x'"},
      {"\xC3\xA9\t\x01", "\xC3\xA9\t\x01"},
  };
  for (const EscapeCase& c : cases) {
    std::string sink;
    OutputFile out;
    out.openMemory(&sink);
    writeEscaped(out, c.text);
    out.close();
    EXPECT_EQ(sink, c.written) << c.text;
  }
}

TEST(HtmlEscape, KeepsANulInsideTheText) {
  std::string sink;
  OutputFile out;
  out.openMemory(&sink);
  writeEscaped(out, std::string_view("a\0<", 3));
  out.close();
  EXPECT_EQ(sink, std::string("a\0&lt;", 6));
}

}  // namespace
