// Page file names and the hrefs that lead to them.
#include "html/page_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/directory.h"

namespace {

TEST(PageNames, SeparatorsInAStemBecomeUnderscores) {
  struct Case {
    std::string stem;
    std::string fileName;
  };
  // Windows (backslash paths) also gives up ":", which names a drive or a
  // data stream there.
  const std::string colon = kPathSeparator == '\\' ? "_" : ":";
  // Replaced bytes become "_" one for one, while dots, spaces and markup characters stay as they
  // are. An empty stem is accepted and leaves just ".html".
  const Case cases[] = {
      {"spin", "spin.html"},
      {"$pref__Net__port", "$pref__Net__port.html"},
      {"../../etc/passwd", ".._.._etc_passwd.html"},
      {"..\\evil", ".._evil.html"},
      {"/", "_.html"},
      {"..", "...html"},
      {"", ".html"},
      {" a<b>&\"#%: ", " a<b>&\"#%" + colon + " .html"},
      {"C:evil", "C" + colon + "evil.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pageFileName(c.stem), c.fileName) << c.stem;
  }
}

// The variable's name and fileName differ so that the test can tell them apart: where ":" is kept,
// a page built from the name would be "$a::b_c.html".
TEST(PageNames, EntryPagesAreNamedByNameAndVariablePagesByFileName) {
  FunctionEntry function;
  function.name = "a/b";
  VariableEntry variable;
  variable.name = "$a::b/c";
  variable.fileName = "$a__b/c";
  EXPECT_EQ(pageFileNameOf(function), "a_b.html");
  EXPECT_EQ(pageFileNameOf(variable), "$a__b_c.html");
}

TEST(PageNames, HrefsPercentEncodeEveryByteOutsideTheSafeSet) {
  struct Case {
    std::string fileName;
    std::string href;
  };
  // The last two rows give their length because a plain literal would end at a null byte. Bytes
  // from 0x80 up must still come out as two digits, such as "%FF", whether or not char is signed.
  const Case cases[] = {
      {"spin.html", "spin.html"},
      {"$pref__Net__port.html", "$pref__Net__port.html"},
      {"AZaz09-._~!$'()*+,;=@.html", "AZaz09-._~!$'()*+,;=@.html"},
      {" WidgetData .html", "%20WidgetData%20.html"},
      {"<&\"#?%:.html", "%3C%26%22%23%3F%25%3A.html"},
      {"a/b\\c[]{}|^`>.html", "a%2Fb%5Cc%5B%5D%7B%7D%7C%5E%60%3E.html"},
      {std::string("\t\x7f\x80\xff", 4), "%09%7F%80%FF"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pageHref(c.fileName), c.href) << c.fileName;
  }
}

}  // namespace
