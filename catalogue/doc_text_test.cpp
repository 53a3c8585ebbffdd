// The commands of a doc, its blocks and its summary.
#include "catalogue/doc_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct SummaryCase {
  const char* what;
  std::string doc;
  std::string summary;
};

TEST(DocText, SummaryIsTheBriefOrTheTextBeforeTheFirstLineFeedOrBlockCommand) {
  const SummaryCase cases[] = {
      {"empty", "", ""},
      {"one line", "Spins the widget.", "Spins the widget."},
      {"the first line, trimmed", "  Spins.\t\nMore text.\n", "Spins."},
      {"a brief at the start", "@brief Spins.\n@param speed how fast", "Spins."},
      {"blanks around the brief", " \t@brief\tSpins. ", "Spins."},
      {"an empty brief", "@brief", ""},
      {"no command in a longer word", "@briefly spins", "@briefly spins"},
      {"a first line feed at once", "\nSecond line", ""},
      {"a brief at a line's end is an empty block", "Spins @brief", ""},
      {"a brief mid-line", "()@brief Activates DirectInput.", "Activates DirectInput."},
      {"a brief over two lines ends at a blank line", "@brief Two\n  lines.\n\nNot this.", "Two lines."},
      {"a brief ends at the next block command", "@brief Short. @param x the x", "Short."},
      {"the first brief, wherever it stands", "First line.\n@brief Later.\n@brief Last.", "Later."},
      {"the backslash form", "\\brief Backslash form.\n\\param x", "Backslash form."},
      {"commands are lower case", "@BRIEF upper", "@BRIEF upper"},
      {"mail addresses and names are text", "Mail user@host or @George.\nMore", "Mail user@host or @George."},
      {"a backslash escape is text", "Prints a\\nb and \\n, or x\\note.",
       "Prints a\\nb and \\n, or x\\note."},
      {"a block command mid-line ends the text", "Sets it. @param x the x", "Sets it."},
      {"a badge at the start leaves nothing", "@internal Hidden thing", ""},
      {"an example ends the text", "Example: @tsexample\n@brief inside\n@endtsexample", "Example:"},
      {"inline commands leave their words", "Sets @c value to @b true, @a always, @p n and @em e.",
       "Sets value to true, always, n and e."},
      {"an inline command with no word", "Ends with @c", "Ends with"},
      {"a line break is a blank", "A <b>bold</b> and<br>broken<br/>line<br />end",
       "A bold and broken line end"},
      {"list tags go", "<ol> <li>one</li>\n<li>two</li></ol>", "one"},
      {"list tags go in a brief", "@brief <ol> <li>one</li>\n<li>two</li></ol>", "one two"},
      {"tags in either case", "<B>Caps</B> <TT>x</TT>", "Caps x"},
      {"other tags are text", "Unknown <span>tag</span> & <script>x()</script>",
       "Unknown <span>tag</span> & <script>x()</script>"},
      {"a tag with attributes is text", "Attr <b class=\"x\">y</b> <br clear=all>",
       "Attr <b class=\"x\">y <br clear=all>"},
      {"blanks as one space", "  Many   blanks\tinside  ", "Many blanks inside"},
      {"a carriage return before the line feed", "Line one\r\nLine two", "Line one"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(summaryOf(c.doc), c.summary) << "doc: " << c.doc;
  }
}

TEST(DocText, EachCommandWordHasOneRowAndEveryExampleItsEnd) {
  std::set<std::string_view> words;
  for (const DocCommandRow& row : kDocCommandRows) {
    EXPECT_TRUE(words.insert(row.word).second) << row.word;
  }
  for (const DocCommandRow& row : kDocCommandRows) {
    if (row.role == DocCommandRole::Example) {
      EXPECT_EQ(words.count(row.endWord), 1u) << row.word;
    }
    EXPECT_EQ(row.inline_, row.role == DocCommandRole::Emphasis || row.role == DocCommandRole::Bold ||
                               row.role == DocCommandRole::InlineCode)
        << row.word;
  }
}

// A block written compactly: "[command|@label] (argument) {title} text", the
// pieces as text, "<x>"/"</x>" for tags and "{c:word}" for inline commands.
std::string compact(const DocBlock& block) {
  auto pieces = [](const std::vector<DocPiece>& list) {
    std::string out;
    for (const DocPiece& piece : list) {
      switch (piece.kind) {
        case DocPiece::Kind::Text:
          out += piece.text;
          break;
        case DocPiece::Kind::Inline:
          out += "{" + std::string(piece.command->word) + ":" + piece.text + "}";
          break;
        case DocPiece::Kind::Open:
          out += "<" + std::string(piece.element->writtenAs) + ">";
          break;
        case DocPiece::Kind::Close:
          out += "</" + std::string(piece.element->writtenAs) + ">";
          break;
      }
    }
    return out;
  };
  std::string out = block.command != nullptr ? "[" + std::string(block.command->word) + "]"
                                             : (block.label.empty() ? "[]" : "[@" + block.label + "]");
  if (!block.argument.empty()) {
    out += " (" + block.argument + ")";
  }
  if (!block.title.empty()) {
    out += " {" + pieces(block.title) + "}";
  }
  return out + " " + pieces(block.pieces);
}

struct BlocksCase {
  const char* what;
  std::string doc;
  std::vector<std::string> blocks;
};

TEST(DocText, BlocksStartAtEveryBlockCommandAndEndAtBlankLines) {
  const BlocksCase cases[] = {
      {"text, then commands at line starts and mid-line",
       "Intro  \n  goes on.\n\nSecond.@param a the a\n@return x @note y",
       {"[] Intro\ngoes on.", "[] Second.", "[param] (a) the a", "[return] x", "[note] y"}},
      {"every block command mid-line",
       "x @brief b x @param p d x @return r x @returns rs x @note n x @see s x @sa sa x @ingroup g x "
       "@par T\nbody x @deprecated d x @internal i x @hide h",
       {"[] x", "[brief] b x", "[param] (p) d x", "[return] r x", "[returns] rs x", "[note] n x", "[see] s x",
        "[sa] sa x", "[ingroup] (g) x", "[par] {T} body x", "[deprecated] d x", "[internal] i x",
        "[hide] h"}},
      {"an unknown word at a line's start is a labelled block, mid-line text",
       "@foo bar\n  @Baz q\nmid @qux",
       {"[@foo] bar", "[@Baz] q\nmid @qux"}},
      {"examples end at their own end command wherever it stands, verbatim",
       "Use: @tsexample\n\n  %a = \"<b>\" @c x;\r\n    @brief no;  @endtsexample after. @code f(); "
       "@endtsexample "
       "still\n@endcode tail",
       {"[] Use:", "[tsexample]   %a = \"<b>\" @c x;\n    @brief no;", "[] after.",
        "[code] f(); @endtsexample still", "[] tail"}},
      {"an example without its end runs to the doc's end", "@code\n a\n\n", {"[code]  a"}},
      {"a stray end command ends the block before it", "one @endtsexample two", {"[] one", "[] two"}},
      {"inline commands and tags",
       "A @b bold, @c x()<i>y</i> \\e z.\n@c",
       {"[] A {b:bold}, {c:x()}<i>y</i> {e:z}."}},
      {"names with no word, a title over its line only",
       "@param\n@ingroup   \n@par\ntext",
       {"[param] ", "[ingroup] ", "[par] text"}},
  };
  for (const BlocksCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> blocks;
    for (const DocBlock& block : readDocBlocks(c.doc)) {
      blocks.push_back(compact(block));
    }
    EXPECT_EQ(blocks, c.blocks);
  }
}

}  // namespace
