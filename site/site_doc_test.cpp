// Documentation texts read by their tags and written as HTML, and the
// signatures of the newer forms.
#include "site/site_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table-driven tests: `what` names the case in a failure message, `doc` is the
// input and `html` the exact output, compared byte for byte, line feeds included. `doc` and `html`
// are std::string rather than C strings, since one input holds a NUL byte that a C string would
// end at, and some outputs are joined from kParamsHead and literals.
struct DocCase {
  const char* what;
  std::string doc;
  std::string html;  // what appendDoc appends
};

// Drops the groups appendDoc returns, so a test that checks them calls appendDoc itself. With the
// default context both link functions are unset and `parameters` is null: nothing is linked and no
// parameter is marked as missing from the signature.
std::string rendered(std::string_view doc, const DocContext& context = {}) {
  std::string out;
  appendDoc(out, doc, context);
  return out;
}

// Runs with no context. The params case shows why appendDoc gathers its rows before writing: the
// blocks are text, a, Returns, b; the whole table goes out at a, then Returns opens the list, and
// b only closes that list, as the table is already written. A "@param" or "@ingroup" without a
// name falls back to a line labelled by its own word. A badge without text, as "@hide" here,
// leaves no paragraph, while the text after "@internal" keeps its place in the body.
TEST(SiteDoc, EachTagHasItsReading) {
  const DocCase cases[] = {
      {"empty", "", ""},
      {"blanks only", " \n\t\n", ""},
      {"paragraphs end at blank lines", "one\ntwo\n\n  three  \r\n",
       "<div class=\"doc\">\n<p>one\ntwo</p>\n<p>three</p>\n</div>\n"},
      {"brief", "@brief Counts things.\nStill the summary.\n\nMore.",
       "<div class=\"doc\">\n<p class=\"doc-summary\">Counts things.\nStill the "
       "summary.</p>\n<p>More.</p>\n</div>\n"},
      {"params in one table at the first",
       "Text.\n@param a the first\n@return the sum\n@param b the second\n  goes on",
       "<div class=\"doc\">\n<p>Text.</p>\n"
       "<table class=\"doc-params\">\n<thead><tr><th scope=\"col\">Parameter</th>"
       "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n"
       "<tr><th scope=\"row\"><code>a</code></th><td>the first</td></tr>\n"
       "<tr><th scope=\"row\"><code>b</code></th><td>the second\ngoes on</td></tr>\n"
       "</tbody>\n</table>\n"
       "<dl class=\"doc-tags\">\n<div><dt>Returns</dt><dd>the sum</dd></div>\n</dl>\n</div>\n"},
      {"labelled lines share a list", "@returns x\n@note careful\n@deprecated use y\n@see\n",
       "<div class=\"doc\">\n<dl class=\"doc-tags\">\n"
       "<div><dt>Returns</dt><dd>x</dd></div>\n<div><dt>Note</dt><dd>careful</dd></div>\n"
       "<div><dt>deprecated</dt><dd>use y</dd></div>\n<div><dt>See "
       "also</dt><dd></dd></div>\n</dl>\n</div>\n"},
      {"a command needs a letter", "mail a@b\n@ 1\n@1x",
       "<div class=\"doc\">\n<p>mail a@b\n@ 1\n@1x</p>\n</div>\n"},
      {"example kept as written",
       "Use it:\n@tsexample\n\n  %x = 1 < 2;\n\n  echo(%x);\n@endtsexample\nAfter.",
       "<div class=\"doc\">\n<p>Use it:</p>\n"
       "<pre class=\"doc-example\"><code>  %x = 1 &lt; 2;\n\n  "
       "echo(%x);</code></pre>\n<p>After.</p>\n</div>\n"},
      {"an example without its end runs to the doc's end", "@tsexample a();\n@param b x",
       "<div class=\"doc\">\n<pre class=\"doc-example\"><code>a();\n@param b x</code></pre>\n</div>\n"},
      {"badges on top, the rest of their line as text", "Body.\n@internal Not for scripts.\n@hide",
       "<div class=\"doc\">\n<p class=\"badges\"><span class=\"badge\">internal</span> "
       "<span class=\"badge\">hidden</span></p>\n<p>Body.</p>\n<p>Not for scripts.</p>\n</div>\n"},
      {"a group", "@ingroup Console",
       "<div class=\"doc\">\n<dl "
       "class=\"doc-tags\">\n<div><dt>Group</dt><dd>Console</dd></div>\n</dl>\n</div>\n"},
      {"tags without a name read as labelled lines", "@param\n@ingroup",
       "<div class=\"doc\">\n<dl class=\"doc-tags\">\n<div><dt>param</dt><dd></dd></div>\n"
       "<div><dt>ingroup</dt><dd></dd></div>\n</dl>\n</div>\n"},
      {"text escaped, the listed elements as elements", "<b>&\"x\"</b>\x01\n@note <i>\n@param <p> &amp;",
       "<div class=\"doc\">\n<p><b>&amp;&quot;x&quot;</b>\xE2\x90\x81</p>\n"
       "<dl class=\"doc-tags\">\n<div><dt>Note</dt><dd><i></i></dd></div>\n</dl>\n"
       "<table class=\"doc-params\">\n<thead><tr><th scope=\"col\">Parameter</th>"
       "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n"
       "<tr><th scope=\"row\"><code>&lt;p&gt;</code></th><td>&amp;amp;</td></tr>\n</tbody>\n</table>\n"
       "</div>\n"},
      {"invalid UTF-8 and NUL", std::string("caf\xE9\0!", 6),
       "<div class=\"doc\">\n<p>caf\xEF\xBF\xBD\xE2\x90\x80!</p>\n</div>\n"},
  };
  for (const DocCase& c : cases) {
    // Adds the case's name to a failure until the end of this turn of the loop. EXPECT_EQ does not
    // stop the test, so one run reports each case that differs.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rendered(c.doc), c.html);
  }
}

// The opening of the table exactly as appendParamTable writes it; a change to that text must be
// made here and in the tests that spell it out in full. Being a std::string, it lets the literals
// on either side be joined with `+`.
const std::string kParamsHead =
    "<table class=\"doc-params\">\n<thead><tr><th scope=\"col\">Parameter</th>"
    "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n";

// Most cases here follow PieceWriter's stack of open elements. At the second "<li>" of the list
// case the stack is ol, li: the search passes the li, stops at the ol that may hold an item, and
// pops one element, giving "</li><li>". In the case on allowed places, "<p>" inside "<b>" closes
// the b first, so the later "</b>" finds nothing open and is left out. There too, a "<ul>" or
// "<b>" directly in a list loses its tag but keeps its text, and a "<li>" outside a list is
// dropped the same way.
TEST(SiteDoc, CommandsAnywhereAndTheListedElementsBalanced) {
  const DocCase cases[] = {
      {"every block command mid-line",
       "Activates it.@brief Short. @param a the a @return r @note n @see s @sa t @ingroup g @deprecated d",
       "<div class=\"doc\">\n<p>Activates it.</p>\n<p class=\"doc-summary\">Short.</p>\n" + kParamsHead +
           "<tr><th scope=\"row\"><code>a</code></th><td>the a</td></tr>\n</tbody>\n</table>\n"
           "<dl "
           "class=\"doc-tags\">\n<div><dt>Returns</dt><dd>r</dd></div>\n<div><dt>Note</dt><dd>n</dd></div>\n"
           "<div><dt>See also</dt><dd>s</dd></div>\n<div><dt>See also</dt><dd>t</dd></div>\n"
           "<div><dt>Group</dt><dd>g</dd></div>\n<div><dt>deprecated</dt><dd>d</dd></div>\n</dl>\n</div>\n"},
      {"the backslash forms at line starts, a titled paragraph and a code block",
       "\\brief B.\n\\returns R\n\\par Usage notes\nRead <b>this</b>.\n\\code\nx < 1;\n\\endcode\n\\internal",
       "<div class=\"doc\">\n<p class=\"badges\"><span class=\"badge\">internal</span></p>\n"
       "<p class=\"doc-summary\">B.</p>\n<dl "
       "class=\"doc-tags\">\n<div><dt>Returns</dt><dd>R</dd></div>\n</dl>\n"
       "<p class=\"doc-par-title\">Usage notes</p>\n<p>Read <b>this</b>.</p>\n"
       "<pre class=\"doc-example\"><code>x &lt; 1;</code></pre>\n</div>\n"},
      {"a paragraph without a title", "@par\ntext", "<div class=\"doc\">\n<p>text</p>\n</div>\n"},
      {"an unknown word at a line's start is still a labelled line, mid-line it is text", "@foo bar @baz\nx",
       "<div class=\"doc\">\n<dl class=\"doc-tags\">\n<div><dt>foo</dt><dd>bar @baz\nx</dd></div>\n"
       "</dl>\n</div>\n"},
      {"an example ends at its end command mid-line, verbatim",
       "@tsexample %s = \"<i>@c\";\n  echo(%s); @endtsexample Then more.",
       "<div class=\"doc\">\n<pre class=\"doc-example\"><code>%s = &quot;&lt;i&gt;@c&quot;;\n  "
       "echo(%s);</code></pre>\n"
       "<p>Then more.</p>\n</div>\n"},
      {"mail, names and escapes are text", "Mail user@host, ask @George; \\n stays, C:\\path too.",
       "<div class=\"doc\">\n<p>Mail user@host, ask @George; \\n stays, C:\\path too.</p>\n</div>\n"},
      {"inline commands take the next word", "Set @a speed to @b fast, @c true or @p n; \\em really @e so.",
       "<div class=\"doc\">\n<p>Set <em>speed</em> to <b>fast</b>, <code>true</code> or <code>n</code>; "
       "<em>really</em> <em>so</em>.</p>\n</div>\n"},
      {"inline commands at a line's start are no labelled lines", "@b Bold first.\n\\c x and @a y\n@p z",
       "<div class=\"doc\">\n<p><b>Bold</b> first.\n<code>x</code> and "
       "<em>y</em>\n<code>z</code></p>\n</div>\n"},
      {"a list makes the paragraph a division; a new item closes the last",
       "Modes:\n<ol>\n<li>one\n<li><b>two</li>\n</ol>",
       "<div class=\"doc\">\n<div "
       "class=\"doc-text\">Modes:\n<ol>\n<li>one\n</li><li><b>two</b></li>\n</ol></div>\n"
       "</div>\n"},
      {"unclosed elements close, stray end tags go", "<b>bold <i>both</b> after</i> </p> <ul><li>open",
       "<div class=\"doc\">\n<div class=\"doc-text\"><b>bold <i>both</i></b> after  "
       "<ul><li>open</li></ul></div>\n"
       "</div>\n"},
      {"an element stands only where HTML allows it",
       "<li>orphan</li> <b>x<p>para</b></p> <ul><ul><b>y</b><li>z<pre>p</pre></ul>",
       "<div class=\"doc\">\n<div class=\"doc-text\">orphan <b>x</b><p>para</p> "
       "<ul>y<li>z<pre>p</pre></li></ul>"
       "</div>\n</div>\n"},
      {"an element closes at the end of its block", "<b>one\n\ntwo</b>",
       "<div class=\"doc\">\n<p><b>one</b></p>\n<p>two</p>\n</div>\n"},
      {"attributes, other elements and scripts are text",
       "<b class=\"x\">a</b> <script>alert(1)</script> <a href=\"y\">l</a> <br clear=all> <P>caps</P>",
       "<div class=\"doc\">\n<div class=\"doc-text\">&lt;b class=&quot;x&quot;&gt;a &lt;script&gt;alert(1)"
       "&lt;/script&gt; &lt;a href=&quot;y&quot;&gt;l&lt;/a&gt; &lt;br clear=all&gt; "
       "<p>caps</p></div>\n</div>\n"},
      {"tt as code, breaks in their forms, sub and sup, blanks before the close",
       "@note <tt>x</tt><br/>H<sub>2</sub>O<sup >+</sup > <br > <p/>",
       "<div class=\"doc\">\n<dl class=\"doc-tags\">\n<div><dt>Note</dt><dd><code>x</code><br>H<sub>2</sub>O"
       "<sup>+</sup> <br> &lt;p/&gt;</dd></div>\n</dl>\n</div>\n"},
      {"a summary or a parameter with a list",
       "@brief <ul><li>a</ul>\n@param mode one of <ol><li>b</li></ol>",
       "<div class=\"doc\">\n<div class=\"doc-summary\"><ul><li>a</li></ul></div>\n" + kParamsHead +
           "<tr><th scope=\"row\"><code>mode</code></th><td>one of <ol><li>b</li></ol></td></tr>\n"
           "</tbody>\n</table>\n</div>\n"},
  };
  for (const DocCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rendered(c.doc), c.html);
  }
}

TEST(SiteDoc, SeeLinksTheWordsThatNameAnEntry) {
  DocContext context;
  // Stands in for the site's lookup and knows two names. An empty result means that the name has
  // no entry, and appendSeeAlso then writes the word escaped, without a link or a code element.
  context.linkOf = [](std::string_view name) -> std::string {
    if (name == "getId") {
      return "functions.html#f-getId";
    }
    if (name == "Widget::spin") {
      return "object-Widget.html#method-spin";
    }
    return {};
  };
  // The words are looked up within each text piece, so an element between them stays in place and
  // the link is written inside the b.
  EXPECT_EQ(rendered("@sa getId <b>Widget::spin</b>", context),
            "<div class=\"doc\">\n<dl class=\"doc-tags\">\n<div><dt>See also</dt><dd>"
            "<a href=\"functions.html#f-getId\"><code>getId</code></a> <b><a "
            "href=\"object-Widget.html#method-spin\">"
            "<code>Widget::spin</code></a></b></dd></div>\n</dl>\n</div>\n");
  // The lookup key is trimmed but the shown word is not: "getId()" is looked up as "getId" and
  // "Widget::spin." as "Widget::spin", while both keep their ending inside the link. The comma
  // ends a word, so it stays outside the link. "other" gets an empty href and remains plain text.
  EXPECT_EQ(rendered("@see getId(), Widget::spin. other\n  getId", context),
            "<div class=\"doc\">\n<dl class=\"doc-tags\">\n<div><dt>See also</dt><dd>"
            "<a href=\"functions.html#f-getId\"><code>getId()</code></a>, "
            "<a href=\"object-Widget.html#method-spin\"><code>Widget::spin.</code></a> other\n"
            "<a href=\"functions.html#f-getId\"><code>getId</code></a></dd></div>\n</dl>\n</div>\n");
}

// The name right after "@ingroup" is the group; the rest of the block, "extra" and the next line,
// is shown after the link and is not part of the returned name.
TEST(SiteDoc, GroupsAreLinkedAndReturned) {
  DocContext context;
  context.groupLinkOf = [](std::string_view name) { return "groups.html#group-" + std::string(name); };
  std::string out;
  const std::vector<std::string> groups = appendDoc(out, "@ingroup A extra\nx\n@ingroup B", context);
  EXPECT_EQ(groups, (std::vector<std::string>{"A", "B"}));
  // C is not returned because it stands inside an example, whose text is taken verbatim to the
  // doc's end. docGroups and appendDoc both read through readDoc, so they must agree on A and B
  // and on their order.
  EXPECT_EQ(docGroups("@ingroup A extra\nx\n@ingroup B\n@tsexample\n@ingroup C"),
            (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(out,
            "<div class=\"doc\">\n<dl class=\"doc-tags\">\n"
            "<div><dt>Group</dt><dd><a href=\"groups.html#group-A\">A</a> extra\nx</dd></div>\n"
            "<div><dt>Group</dt><dd><a href=\"groups.html#group-B\">B</a></dd></div>\n</dl>\n</div>\n");
}

TEST(SiteDoc, AParamOutsideAKnownSignatureIsMarked) {
  std::vector<Parameter> parameters(1);
  parameters[0].type = "S32";
  parameters[0].name = "index";
  DocContext context;
  // The context keeps only a pointer, so the vector must outlive the rendering. Only names are
  // compared, not types: "index" matches, and "count" gets the badge within its header cell, yet
  // its row is still written.
  context.parameters = &parameters;
  EXPECT_EQ(rendered("@param index which\n@param count how many", context),
            "<div class=\"doc\">\n<table class=\"doc-params\">\n<thead><tr><th scope=\"col\">Parameter</th>"
            "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n"
            "<tr><th scope=\"row\"><code>index</code></th><td>which</td></tr>\n"
            "<tr><th scope=\"row\"><code>count</code> <span class=\"badge\">not in the signature</span></th>"
            "<td>how many</td></tr>\n</tbody>\n</table>\n</div>\n");
}

// A null `defaultValue` leaves `hasDefault` unset. The flag, not the text, decides whether
// signatureText writes " = ", so the two must be set together.
Parameter parameter(const char* type, const char* name, const char* defaultValue = nullptr) {
  Parameter p;
  p.type = type;
  p.name = name;
  if (defaultValue != nullptr) {
    p.defaultValue = defaultValue;
    p.hasDefault = true;
  }
  return p;
}

TEST(SiteDoc, SignaturesReadAsCpp) {
  EntryDetails details;
  details.hasParameters = true;
  details.parameters = {parameter("S32", "index", "0")};
  EXPECT_EQ(signatureText("S32", "getCount", details), "S32 getCount(S32 index = 0)");
  // The same object is used again, so `hasParameters` is still true from above and only the static
  // flag and the list change.
  details.isStatic = true;
  // The first default is the two quote characters of an empty C++ literal, not an empty text, and
  // so reads `= ""`. The second parameter has no name, and its type must be followed directly by
  // the comma, without a blank.
  details.parameters = {parameter("const char*", "message", "\"\""), parameter("unsigned int", ""),
                        parameter("Point3F", "pos")};
  EXPECT_EQ(signatureText("void", "log", details),
            "static void log(const char* message = \"\", unsigned int, Point3F pos)");
  // An empty list has two readings, told apart by `hasParameters`: set, the function is known to
  // take nothing and reads "()"; unset, as in `variadic` below, no list was declared and it reads
  // "(...)".
  EntryDetails none;
  none.hasParameters = true;
  EXPECT_EQ(signatureText("bool", "ready", none), "bool ready()");
  EntryDetails variadic;
  EXPECT_EQ(signatureText("const char*", "echo", variadic), "const char* echo(...)");
}

}  // namespace
