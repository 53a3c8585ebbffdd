// The generated site as a browser reads it: headless Chromium renders each
// page and the test reads the links, labels and texts from its DOM.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/page_test_support.h"
#include "tests/support/site_check.h"

namespace {

#ifndef _WIN32
// The full path of `program` in a directory of PATH, or "" when none has it.
std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // A std::string must not be built from a null pointer, so an unset PATH is searched as an empty
  // one.
  std::string directories = path != nullptr ? path : "";
  std::size_t start = 0;
  // With "/usr/bin:/bin" (13 characters) the first entry ends at 8, the second runs from 9 to 13,
  // and start becomes 14, which ends the loop. An empty PATH takes one pass that tests nothing.
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) {
      end = directories.size();
    }
    std::string candidate = directories.substr(start, end - start) + "/" + program;
    // An empty entry, as between two colons, is passed over; its candidate would otherwise be the
    // program in the root directory.
    if (end > start && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}

// A file URL for an absolute path: bytes outside the unreserved set and "/"
// are percent-encoded.
std::string fileUrl(const std::string& path) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char c : path) {
    // A plain char may be negative, which std::isalnum does not accept and which would index
    // kHexDigits out of range below.
    unsigned char byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url.push_back(c);
    } else {
      // The high four bits give the first digit and the low four the second: a blank (0x20)
      // becomes "%20", the byte 0xC3 becomes "%C3".
      url += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
    }
  }
  return url;
}

// Runs Chromium on `url` with a profile of its own under `scratch` and returns
// the DOM it dumps after loading the page.
std::string renderedDom(const std::string& chromium, const std::string& url, const std::string& scratch) {
  // Counts the runs in this process, so that no two of them share a profile or a DOM file. Only
  // the profile line increments it; the DOM file's name, built afterwards, reuses the same number.
  static int runs = 0;
  std::string profile = scratch + "/profile-" + std::to_string(++runs);
  std::string domFile = scratch + "/dom-" + std::to_string(runs) + ".html";
  std::vector<std::string> words = {chromium,
                                    "--headless",
                                    "--disable-gpu",
                                    "--no-first-run",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--user-data-dir=" + profile};
  // Chromium refuses to start as root while its sandbox is on.
  if (runningAsRoot()) {
    words.push_back("--no-sandbox");
  }
  words.push_back("--dump-dom");
  words.push_back(url);
  // These pointers lead into the strings of `words`, so `words` must not be changed or go out of
  // scope before execv has used them.
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  pid_t child = fork();
  // The child replaces its own output streams, then itself. It leaves by _exit on failure, so it
  // neither flushes stdio buffers copied from the test process nor runs that process's exit
  // handlers. Both failure codes are nonzero and so fail the check in the parent.
  if (child == 0) {
    int out = open(domFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int quiet = open("/dev/null", O_WRONLY);
    if (out < 0 || quiet < 0) {
      _exit(126);
    }
    // --dump-dom prints to standard output, which therefore goes to the DOM file; Chromium's
    // messages on standard error are dropped and cannot mix with it.
    dup2(out, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  // The DOM file is read only after the browser has ended, when its output is complete.
  waitpid(child, &status, 0);
  // WEXITSTATUS means something only after a normal exit, hence the order of the two tests. An
  // ASSERT cannot stand here, because it returns no value; after a failure the function still
  // returns whatever was dumped.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "chromium on " << url;
  return readFile(domFile);
}

// The text a reader sees: the DOM's body without its tags, references decoded.
std::string visibleText(const std::string& dom) {
  std::size_t body = dom.find("<body");
  std::string text;
  bool inTag = false;
  // Text without a body tag is read from its start, which lets linksOf pass in the inside of a
  // single link.
  for (std::size_t i = body == std::string::npos ? 0 : body; i < dom.size(); ++i) {
    if (dom[i] == '<') {
      inTag = true;
    } else if (dom[i] == '>') {
      inTag = false;
    } else if (!inTag) {
      text.push_back(dom[i]);
    }
  }
  // References are decoded only once the tags are gone; decoded earlier, "&lt;b&gt;" would be
  // taken for a tag and vanish. Nothing is put in a tag's place, so the texts of neighbouring
  // elements run together.
  return site_check::decodedEntities(text);
}

std::string titleOf(const std::string& dom) {
  std::size_t start = dom.find("<title>");
  std::size_t end = dom.find("</title>");
  if (start == std::string::npos || end == std::string::npos) {
    return {};
  }
  // 7 is the length of "<title>".
  return site_check::decodedEntities(dom.substr(start + 7, end - start - 7));
}

// Each link of the DOM: its href attribute and its text, both decoded.
std::vector<std::pair<std::string, std::string>> linksOf(const std::string& dom) {
  std::vector<std::pair<std::string, std::string>> links;
  const std::string opening = "<a href=\"";
  // After each link the search resumes at its href value, already past that link's opening, so the
  // same link is not found twice.
  for (std::size_t at = dom.find(opening); at != std::string::npos; at = dom.find(opening, at)) {
    at += opening.size();
    // In `<a href="x.html">X</a>` the value starts at 9, hrefEnd is 15 and textEnd is 18, giving
    // "x.html" and "X". The href must be the link's only attribute: a later one would be read as
    // part of the value.
    std::size_t hrefEnd = dom.find("\">", at);
    std::size_t textEnd = dom.find("</a>", hrefEnd);
    // A search that starts at npos finds nothing, so a missing href end also leaves textEnd at
    // npos. A link cut short ends the list, and those before it are kept.
    if (hrefEnd == std::string::npos || textEnd == std::string::npos) {
      break;
    }
    links.emplace_back(site_check::decodedEntities(dom.substr(at, hrefEnd - at)),
                       visibleText(dom.substr(hrefEnd + 2, textEnd - hrefEnd - 2)));
  }
  return links;
}

using Links = std::vector<std::pair<std::string, std::string>>;
#endif

// Renders pages in headless Chromium, found on PATH as `chromium_`. Without
// one the test is skipped, except on CI, which must have it; on Windows it is
// skipped, as the browser is started as a POSIX child process.
class Browser : public ::testing::Test {
 protected:
  // A skip or a fatal failure raised here keeps the test's body from running, so the bodies can
  // rely on chromium_ naming an executable.
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the browser is started as a POSIX child process";
#else
    chromium_ = findOnPath("chromium");
    if (chromium_.empty()) {
      // It is enough that CI is set; its value is not looked at.
      if (std::getenv("CI") != nullptr) {
        FAIL() << "headless Chromium (\"chromium\" on PATH) is needed to render the site";
      }
      GTEST_SKIP() << "headless Chromium (Debian's chromium package) is not on PATH, so the generated site "
                      "is not rendered in a browser";
    }
#endif
  }

  std::string chromium_;
};

// One source file declares an entry of each of five kinds. The test renders the main index, then
// each kind's index, then the entry's page, and compares decoded texts and links, so the
// expectations are written as a reader sees them and not as escaped HTML.
TEST_F(Browser, SiteShowsItsLinksLabelsAndTextsAsWritten) {
#ifndef _WIN32
  page_test::ScratchSite site;
  site.addSource("site.cpp",
                 "ConsoleFunction(cmp, bool, 3, 3, \"cmp(a<b && c>d)\")\n"
                 "IMPLEMENT_CO_NETOBJECT_V1(Widget);\n"
                 "addField(\"speed\", TypeF32, Offset(mSpeed, Widget));\n"
                 "ConsoleMethod(Widget, spin, void, 2, 3, \"widget.spin(a<b&c)\")\n"
                 "IMPLEMENT_CO_DATABLOCK_V1( Widget Data );\n"
                 "IMPLEMENT_CO_SERVEREVENT_V1(SampleEvent);\n"
                 "Con::addVariable(\"$pref::Net::port\", TypeS32, &gPort);\n");
  ASSERT_EQ(site.run().exitStatus, 0);
  const std::string scratch = site.dir() / "browser";
  // The child's open creates the DOM file but no directories, so the scratch directory has to
  // exist before the first render.
  writeFile(scratch + "/.keep", "");
  const std::string base = fileUrl(site.out());
  // The href is appended as the page gives it. It is percent-encoded where needed already, and
  // passing it through fileUrl would turn "%20" into "%2520".
  auto render = [&](const std::string& href) { return renderedDom(chromium_, base + href, scratch); };
  // U+00A0 in UTF-8, the character a decoded non-breaking space reference stands for.
  const std::string nbsp = "\xC2\xA0";

  std::string index = render("index.html");
  EXPECT_EQ(titleOf(index), "Tomewright - Halcyne");
  EXPECT_NE(visibleText(index).find("Halcyne Console Documentation"), std::string::npos);
  // Comparing whole lists also checks the order of the links and that there are no others; only
  // the last label lacks the trailing blanks.
  EXPECT_EQ(linksOf(index), (Links{{"functions.html", "|Console Functions| " + nbsp},
                                   {"objects.html", "|Console Objects| " + nbsp},
                                   {"datablocks.html", "|Datablocks| " + nbsp},
                                   {"events.html", "|Events| " + nbsp},
                                   {"vars.html", "|Variables|"}}));

  // What one kind's two pages must show: entryTexts are looked up as parts of the entry page's
  // text, while entryLinks must be all of its links.
  struct Kind {
    const char* index;
    const char* heading;
    const char* entryHref;
    const char* entryName;
    std::string entryTitle;
    std::vector<std::string> entryTexts;
    Links entryLinks;
  };
  // File names differ from the names shown: blanks become "%20" in the href, and
  // "$pref::Net::port" leads to "$pref__Net__port.html". The long "Name: speedReturn Type: ..."
  // texts are separate pieces of the page that visibleText joins without a gap.
  const Kind kinds[] = {
      {"functions.html",
       "Console Function Index",
       "cmp.html",
       "cmp",
       "cmp",
       {"ConsoleFunction: cmp", "Function Name: cmp", "Return Type:   bool", "Min # of Args: 3",
        "Max # of Args: 3", "Function Usage: \"cmp(a<b&&c>d)\""},
       {{"functions.html", "Return to Function Index"}}},
      {"objects.html",
       "Console Object Index",
       "Widget.html",
       "Widget",
       "Widget",
       {"ConsoleObject: Widget", "Object Type: NETOBJECT", "Fields:",
        "Name: speedReturn Type: TypeF32EnumTable: none# of Elements: 1Internal Variable Name: mSpeed",
        "Methods:", "Name: spinReturn Type: voidMin Args: 2Max Args: 3Usage: \"widget.spin(a<b&c)\""},
       {{"objects.html", "Return to Object Index"}}},
      {"datablocks.html",
       "Console Datablock Index",
       "%20Widget%20Data%20.html",
       " Widget Data ",
       " Widget Data ",
       {"Datablock:  Widget Data ", "Datablock Name:  Widget Data "},
       {{"datablocks.html", "Return to Datablock Index"}}},
      {"events.html",
       "Console Events Index",
       "SampleEvent.html",
       "SampleEvent",
       "SampleEvent",
       {"ConsoleEvent: SampleEvent", "Event Name: SampleEvent", "Event Type: Server Event"},
       {{"events.html", "Return to Event Index"}}},
      {"vars.html",
       "Console Variables Index",
       "$pref__Net__port.html",
       "$pref::Net::port",
       "$pref::Net::port",
       {"Console Variable: $pref::Net::port", "Variable Name: $pref::Net::port", "Type: TypeS32",
        "Internal Name: &gPort"},
       {{"vars.html", "Return to Variable Index"}}},
  };
  for (const Kind& kind : kinds) {
    // The checks below are shared by all five kinds, so a failure names the index page it belongs
    // to.
    SCOPED_TRACE(kind.index);
    std::string kindIndex = render(kind.index);
    EXPECT_NE(visibleText(kindIndex).find(kind.heading), std::string::npos);
    EXPECT_EQ(linksOf(kindIndex),
              (Links{{kind.entryHref, kind.entryName}, {"index.html", "Return to Main"}}));

    // The page the index link leads to, resolved by the browser from its href.
    std::string page = render(kind.entryHref);
    EXPECT_EQ(titleOf(page), kind.entryTitle);
    std::string text = visibleText(page);
    for (const std::string& expected : kind.entryTexts) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    EXPECT_EQ(linksOf(page), kind.entryLinks);
  }
#endif
}

#ifndef _WIN32
// `text` with every occurrence of `from` made `to`.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty: it would match everywhere and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The piece of `page` from the first `start` on to the first `end` after it,
// `end` included; empty when either is missing.
std::string pieceOf(const std::string& page, const std::string& start, const std::string& end) {
  std::size_t from = page.find(start);
  // The search for `end` begins where `start` begins, so `end` must not occur within `start`
  // itself.
  std::size_t to = from == std::string::npos ? std::string::npos : page.find(end, from);
  return to == std::string::npos ? std::string() : page.substr(from, to + end.size() - from);
}
#endif

// A browser's parser repairs faulty mark-up silently. The test therefore compares the page's own
// bytes with the DOM Chromium writes back: where they agree, there was nothing to repair.
TEST_F(Browser, TheMarkUpOfDocsReachesTheDomAsTheSiteWritesIt) {
#ifndef _WIN32
  page_test::ScratchSite site;
  writeFile(site.dir() / "tomewright.cfg",
            "SOURCEDIR=src\nDOCDIR=out\nOutputHTML=0\nOutputSite=1\nNewerForms=1\n");
  // The docs hold mark-up that a parser would have to mend if it were copied as it is: items left
  // open, a </ul> over an open <ol>, an item outside a list, bold and italics crossing paragraphs,
  // and a <b> left open in <pre>.
  site.addSource(
      "panel.cpp",
      "IMPLEMENT_CONOBJECT(Panel);\n"
      "ConsoleDocClass( Panel,\n"
      "   \"()@brief Lays <b>out</b>.\\n\\n\"\n"
      "   \"<ul><li>one<li>two <ol><li>deep</ul> <li>orphan <p>in <b>bold<p>next</i>\\n\"\n"
      "   \"<pre>kept  <b>as</pre> <script>alert(1)</script> <a href='x'>a</a> <b id=y>b</b>\\n\"\n"
      "   \"@note <ul><li>note item</ul> tail @c code.\\n\"\n"
      "   \"@tsexample\\n<b>no</b> & </p>\\n@endtsexample done <sub>1</sub><br/>\" );\n"
      "DefineEngineMethod( Panel, add, void, ( S32 index ), ( 0 ),\n"
      "   \"Adds one.@param index <ul><li>which</ul> @returns <i>nothing\" )\n"
      "{\n"
      "}\n");
  ASSERT_EQ(site.run().exitStatus, 0);
  const std::string page = readFile(site.out("site/object-Panel.html"));
  const std::string scratch = site.dir() / "browser";
  writeFile(scratch + "/.keep", "");
  const std::string dom = renderedDom(chromium_, fileUrl(site.out("site/object-Panel.html")), scratch);

  // Where the browser had to mend the mark-up (an element closed or moved
  // for it, one it dropped), its DOM would read otherwise than the page. A
  // double quote in text is the one thing it writes differently.
  const std::pair<std::string, std::string> pieces[] = {
      {"<div class=\"doc\">\n<p>()</p>", "<dl class=\"facts\">"},
      {"<tr class=\"details\">", "</td></tr>"},
  };
  for (const auto& [start, end] : pieces) {
    SCOPED_TRACE(start);
    const std::string written = pieceOf(page, start, end);
    // Were a marker missing from both texts, two empty pieces would compare equal and the check
    // would prove nothing.
    ASSERT_FALSE(written.empty()) << page;
    // The replacement is made in the page's piece, since in the DOM's piece quotes around
    // attributes could not be told from quotes in text.
    EXPECT_EQ(pieceOf(dom, start, end), replacedAll(written, "&quot;", "\"")) << dom;
  }
  // Each item is closed before the next one or before its list ends, although the source closes
  // none of them.
  EXPECT_NE(dom.find("<ul><li>one</li><li>two <ol><li>deep</li></ol></li></ul>"), std::string::npos) << dom;
  EXPECT_NE(dom.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << dom;
  EXPECT_EQ(dom.find("<script>"), std::string::npos) << dom;
  // The source writes the link with single quotes, but the DOM is written with double ones, so
  // this is the form a real link would have.
  EXPECT_EQ(dom.find("<a href=\"x\""), std::string::npos) << dom;
#endif
}

}  // namespace
