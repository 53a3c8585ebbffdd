// The whole site written into a scratch directory: run order, console lines,
// file names, collisions and failures.
#include "html/html_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "html/index_pages.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/console_blocks.h"
#include "tests/support/page_test_support.h"

namespace {

namespace fs = std::filesystem;
using page_test::ConsoleCapture;

std::string firstLineOf(const std::string& path) {
  std::vector<std::string> lines = page_test::splitLines(readFile(path));
  return lines.empty() ? std::string() : lines[0];
}

// Runs the writer inside a fresh directory of its own ("site" in a scratch
// directory, so that a page escaping it would show), capturing the console.
class HtmlWriter : public testing::Test {
 protected:
  // The directory has to exist before it can become the current one. From then on the bare file
  // names used by the writer and by the tests lead into it.
  void SetUp() override {
    fs::create_directory(site_);
    fs::current_path(site_);
  }

  // Sorted by byte value, because a directory is listed in no fixed order. Expected lists must
  // follow suit: a space comes before "$", then ".", capitals and small letters.
  std::vector<std::string> siteFiles() const {
    std::vector<std::string> names = page_test::filesIn(site_);
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters: site_ is built from scratch_, and since members are
  // destroyed in reverse, guard_ is gone before scratch_ is.
  ScopedTempDir scratch_;
  std::string site_ = scratch_ / "site";
  CurrentDirectoryGuard guard_;
  ConsoleCapture console_;
};

// Index pages are written without a "Writing: " line, so the eight lines are the two opening ones,
// one for each of the five kinds and the closing rule.
TEST_F(HtmlWriter, EmptyCatalogueWritesTheSixIndexPagesAndEightConsoleLines) {
  const Catalogue catalogue;
  EXPECT_TRUE(writeHTML(catalogue));
  EXPECT_EQ(console_.lines(), kEmptyHtmlRun);
  EXPECT_EQ(siteFiles(), (std::vector<std::string>{"datablocks.html", "events.html", "functions.html",
                                                   "index.html", "objects.html", "vars.html"}));
  // The expected text comes from the same content functions the writer uses, so this checks which
  // content lands in which file, not the markup itself.
  EXPECT_EQ(readFile("index.html"),
            page_test::rendered([](OutputFile& out) { writeMainIndexContent(out, "Tomewright - Halcyne"); }));
  EXPECT_EQ(readFile("events.html"), page_test::rendered([&](OutputFile& out) {
              writeKindIndexContent(out, catalogue, RecordKind::Event);
            }));
}

// The names exercise the way from entry to file: "../up" and "a\b/c" lose their separators, and
// the spaces around "WidgetData" stay. Pages come in the order added, not sorted.
TEST_F(HtmlWriter, EntryPagesFollowTheirKindLineInListOrder) {
  Catalogue catalogue;
  addFunction(catalogue, "spin");
  addFunction(catalogue, "../up");
  addFunction(catalogue, "a\\b/c");
  addObject(catalogue, "Widget");
  addDatablock(catalogue, " WidgetData ");
  addEvent(catalogue, "SampleEvent");
  addVariable(catalogue, "$pref::Net::port", "$pref__Net__port");

  EXPECT_TRUE(writeHTML(catalogue));
  EXPECT_EQ(console_.lines(),
            "---Creating HTML Documentation---\n"
            "Creating Index\n"
            "Creating Console Functions\n"
            "Writing: spin.html\n"
            "Writing: .._up.html\n"
            "Writing: a_b_c.html\n"
            "Creating Console Objects\n"
            "Writing: Widget.html\n"
            "Creating Console Datablocks\n"
            "Writing:  WidgetData .html\n"
            "Creating Console Events\n"
            "Writing: SampleEvent.html\n"
            "Creating Console Variables\n"
            "Writing: $pref__Net__port.html\n"
            "---------------------------------\n");
  EXPECT_EQ(siteFiles(), (std::vector<std::string>{" WidgetData .html", "$pref__Net__port.html", ".._up.html",
                                                   "SampleEvent.html", "Widget.html", "a_b_c.html",
                                                   "datablocks.html", "events.html", "functions.html",
                                                   "index.html", "objects.html", "spin.html", "vars.html"}));
  // Had the slash of "../up" survived, its page would lie here beside "site" as "up.html".
  EXPECT_EQ(page_test::filesIn(scratch_.path()), std::vector<std::string>{"site"});
  EXPECT_EQ(firstLineOf("$pref__Net__port.html"),
            R"html(<HTML><HEAD><TITLE>$pref::Net::port</TITLE></HEAD><BODY BGCOLOR="white">)html");
}

// Which page remains follows from the run order in writeHTML: the main index comes first, and a
// kind's entry pages come before its own index but after the indexes of earlier kinds. That is why
// a function named "functions" loses its page while an object of that name keeps it.
TEST_F(HtmlWriter, LaterPagesReplaceEarlierPagesOfTheSameName) {
  struct Case {
    const char* what;
    std::function<void(Catalogue&)> fill;
    const char* file;
    const char* headLine;    // the first line of the page that remains
    const char* detailLine;  // a line that tells which page it is
  };
  const Case cases[] = {
      {"an entry named index replaces the main index", [](Catalogue& c) { addEvent(c, "index"); },
       "index.html", R"html(<HTML><HEAD><TITLE>index</TITLE></HEAD><BODY BGCOLOR="white">)html",
       R"html(<FONT FACE="arial" SIZE=-1>Event Name: index</FONT><BR>)html"},
      {"a function named functions loses its page to the function index",
       [](Catalogue& c) { addFunction(c, "functions"); }, "functions.html",
       R"html(<HTML><HEAD><TITLE>Tomewright - Console Function Index</TITLE></HEAD><BODY BGCOLOR="white">)html",
       R"html(<a href="functions.html">functions</a><BR>)html"},
      {"an object named functions replaces the function index",
       [](Catalogue& c) { addObject(c, "functions"); }, "functions.html",
       R"html(<HTML><HEAD><TITLE>functions</TITLE></HEAD><BODY BGCOLOR="white">)html",
       R"html(<FONT FACE="arial" SIZE=-1>Object Name: functions</FONT><BR>)html"},
      {"the second of two entries with one name remains",
       [](Catalogue& c) {
         addFunction(c, "spin", "first");
         addFunction(c, "spin", "second");
       },
       "spin.html", R"html(<HTML><HEAD><TITLE>spin</TITLE></HEAD><BODY BGCOLOR="white">)html",
       R"html(<FONT FACE="arial" SIZE=-1>Return Type:   second</FONT><BR>)html"},
  };
  // The cases share one directory, where each run writes over the index pages of the run before.
  // The checks after the loop read functions.html as the last case left it, so the "spin" case has
  // to stay last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Catalogue catalogue;
    c.fill(catalogue);
    // A replaced page counts as written, so the result is still true.
    EXPECT_TRUE(writeHTML(catalogue));
    EXPECT_EQ(firstLineOf(c.file), c.headLine);
    EXPECT_NE(readFile(c.file).find(std::string(c.detailLine) + kLineEnd), std::string::npos);
  }
  // Both entries of one name announce the same file and keep a link line each.
  EXPECT_NE(console_.lines().find("Writing: spin.html\nWriting: spin.html\n"), std::string::npos);
  const std::string spinLink = std::string("<a href=\"spin.html\">spin</a><BR>") + kLineEnd;
  EXPECT_NE(readFile("functions.html").find(spinLink + spinLink), std::string::npos);
}

TEST_F(HtmlWriter, EntryPageThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  fs::create_directory("spin.html");
  Catalogue catalogue;
  addFunction(catalogue, "spin");
  addFunction(catalogue, "stop");

  EXPECT_FALSE(writeHTML(catalogue));
  EXPECT_EQ(console_.lines(), htmlRun({"Writing: spin.html\n"
                                       "Outfile creation failed\n"
                                       "Writing: stop.html\n"}));
  EXPECT_TRUE(fs::is_regular_file("stop.html"));
  EXPECT_NE(readFile("functions.html").find(std::string("<a href=\"spin.html\">spin</a><BR>") + kLineEnd),
            std::string::npos);
}

TEST_F(HtmlWriter, IndexPageThatCannotBeCreatedIsSkippedSilently) {
  // The first and the last page of the run fail here, and the four between them must still be
  // written.
  fs::create_directory("index.html");
  fs::create_directory("vars.html");
  EXPECT_FALSE(writeHTML(Catalogue()));
  EXPECT_EQ(console_.lines(), kEmptyHtmlRun);
  for (const char* page : {"functions.html", "objects.html", "datablocks.html", "events.html"}) {
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
  }
}

TEST_F(HtmlWriter, FailedWritesAreReportedWhenThePageIsClosed) {
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "needs /dev/full, a device on which every write fails";
  }
  fs::create_symlink("/dev/full", "spin.html");
  fs::create_symlink("/dev/full", "objects.html");
  Catalogue catalogue;
  addFunction(catalogue, "spin");
  addFunction(catalogue, "stop");

  EXPECT_FALSE(writeHTML(catalogue));
  EXPECT_EQ(console_.lines(), htmlRun({"Writing: spin.html\n"
                                       "Outfile write failed: spin.html\n"
                                       "Writing: stop.html\n",
                                       "Outfile write failed: objects.html\n"}));
  EXPECT_TRUE(fs::is_regular_file("stop.html"));
}

// Enough entries that writing them by one nested call per entry would
// overflow a usual 8 MiB stack. The pages go to a directory that no longer
// exists, so that no file is made and each page reports its failure.
TEST_F(HtmlWriter, LongListIsWrittenWithoutDeepCalls) {
  // Spread over 200000 nested calls, 8 MiB leaves about 42 bytes for each, less than a call with a
  // std::string of its own usually takes.
  const int count = 200000;
  fs::create_directory("gone");
  fs::current_path("gone");
  std::error_code error;
  if (!fs::remove(site_ + "/gone", error)) {
    GTEST_SKIP() << "the current directory cannot be removed here";
  }
  Catalogue catalogue;
  std::string variablePages;
  for (int i = 0; i < count; ++i) {
    std::string number = std::to_string(i);
    addVariable(catalogue, "$v::" + number, "$v__" + number);
    variablePages += "Writing: $v__" + number + ".html\nOutfile creation failed\n";
  }
  EXPECT_FALSE(writeHTML(catalogue));
  // Only the variables' block has text. The index pages fail as well in the removed directory, but
  // print nothing.
  EXPECT_EQ(console_.lines(), htmlRun({"", "", "", "", variablePages}));
}

}  // namespace
