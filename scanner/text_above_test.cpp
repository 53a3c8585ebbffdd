// Tests of reading the lines above a declaration.
#include "scanner/text_above.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BlockCase {
  const char* name;
  // A std::string rather than a C string, so that a row can hold a NUL byte in the middle.
  // TextAbove only views these bytes, so the row must outlive the call.
  std::string above;  // the bytes up to the keyword's line
  // Empty when the bytes above give no doc.
  std::string doc;
};

// Builds blocks at the line limit. With 398 middle lines the search up from the closing passes 399
// line feeds and reaches the opening; with 399 it meets the 400th feed first and gives up.
std::string lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += line;
  }
  return text;
}

const BlockCase kBlocks[] = {
    {"an exclamation mark, starred lines", "/*!\n * Adds it.\n *\n * @param a the thing\n */\n",
     "Adds it.\n\n@param a the thing"},
    {"two stars, starred lines, text on the first", "/** Adds it.\n *  indented\n*/\n",
     "Adds it.\n indented"},
    {"one line", "int x;\n/*! Adds it. */\n", "Adds it."},
    {"indented lines lose what they share", "  /*!\n     Adds it.\n       more\n\n     last\n  */\n",
     "Adds it.\n  more\n\nlast"},
    {"tabs and spaces are not the same blank", "/*!\n\t  a\n\t\tb\n*/\n", "  a\n\tb"},
    {"blank lines between the block and the keyword", "/*! Adds it. */\n\n  \t\n", "Adds it."},
    {"a code line between", "/*! Adds it. */\nint x;\n", ""},
    {"an empty comment", "/**/\n", ""},
    {"a plain comment", "/* Adds it. */\n", ""},
    {"a line comment after the closing", "/*! Adds it. */ // x\n", ""},
    {"trailing blanks after the closing", "/*! Adds it. */  \t\n", "Adds it."},
    {"carriage returns", "/*!\r\n * Adds it.\r\n * More.  \r\n */\r\n", "Adds it.\nMore."},
    {"the nearest opening counts", "/*! outer /* inner */\n", ""},
    {"a block after another", "/* old */ /** Adds it. */\n", "Adds it."},
    {"nothing above", "", ""},
    {"no closing", "/*! Adds it.\n", ""},
    {"an opening 400 lines up, the closing's line included", "/*! first\n" + lines(398, " * x\n") + " */\n",
     "first" + lines(398, "\nx")},
    {"an opening 401 lines up", "/*! first\n" + lines(399, " * x\n") + " */\n", ""},
    {"a NUL byte ends its line", std::string("/*! Adds") + '\0' + " junk\n * it. */\n", "Adds\nit."},
    {"not UTF-8 stays as it is", "/*! \xff\xfe */\n", "\xff\xfe"},
};

TEST(TextAbove, CommentBlocksGiveTheirTidiedText) {
  for (const BlockCase& c : kBlocks) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(commentBlockAbove(TextAbove{c.above, true, 0}), c.doc);
  }
}

TEST(TextAbove, ABlockWhoseOpeningMayBeCutOffGivesNoDoc) {
  // Held bytes that do not begin at the file's start: their first line may
  // be the end of a longer one.
  EXPECT_EQ(commentBlockAbove(TextAbove{"/*! a\n * b */\n", false, 100}), "");
  // The line feed at index 1 ends the line that may be cut, so the search may go down to index 2,
  // just where this opening stands.
  EXPECT_EQ(commentBlockAbove(TextAbove{"x\n/*! a\n * b */\n", false, 100}), "a\nb");
}

struct DefinitionCase {
  const char* name;
  std::string above;
  bool found;
  // Stays empty when the nearest definition is of another function, though found is then true.
  std::string className;
};

// The lookup stops at the first match going up. "void helper()" has no "::" and is passed over,
// while "void Widget::onAdd()" ends the search before initPersistFields is reached.
const DefinitionCase kDefinitions[] = {
    {"initPersistFields", "void Widget::initPersistFields()\n{\n  Parent::x();\n", true, "Widget"},
    {"blanks around the colons", "  void  Widget :: initPersistFields (\n  int a;\n", true, "Widget"},
    {"another member function is nearer", "void Widget::initPersistFields()\n{\n}\nvoid Widget::onAdd()\n{\n",
     true, ""},
    {"a function that is no member", "void Widget::initPersistFields()\n{\n}\nvoid helper()\n{\n", true,
     "Widget"},
    {"no definition", "int x;\n", false, ""},
    {"a word that only begins with void", "voidWidget::initPersistFields()\n", false, ""},
    {"a qualified class is no NAME::NAME", "void ns::Widget::initPersistFields()\n", false, ""},
};

TEST(TextAbove, TheNearestMemberFunctionDefinitionAboveTellsItsClass) {
  for (const DefinitionCase& c : kDefinitions) {
    SCOPED_TRACE(c.name);
    DefinitionAbove found = definitionAbove(TextAbove{c.above, true, 0});
    EXPECT_EQ(found.found, c.found);
    EXPECT_EQ(found.className, c.className);
  }
  // Only the bytes from `from` on are looked at.
  const std::string above = "void Widget::initPersistFields()\n{\n  int a;\n";
  // The brace is at index 33, just past the definition's line feed, so only the lines from "{"
  // down are searched.
  EXPECT_FALSE(definitionAbove(TextAbove{above, true, 0}, above.find('{')).found);
}

}  // namespace
