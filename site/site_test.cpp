// The program run on scratch trees and on the bundled example: page names
// from hostile source text, links, and output failures with their exit
// status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/console_blocks.h"
#include "tests/support/page_test_support.h"

namespace {

namespace fs = std::filesystem;
using page_test::pageLines;
using page_test::ScratchSite;

// Every path below `root`, relative to it.
std::set<std::string> treeOf(const std::string& root) {
  std::set<std::string> paths;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    paths.insert(fs::relative(item.path(), root).string());
  }
  return paths;
}

// The HTML writer's console lines with the platform's line ends, given the
// lines each kind's entry pages print (as htmlRun takes them).
std::string htmlConsole(std::vector<std::string> pages) {
  return withPlatformLineEnds(htmlRun(std::move(pages)));
}

std::string withUnderscoresForSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

TEST(Site, HostileNamesStayInsideTheOutputDirectoryAndKeepTheirLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "most of these names hold characters that Windows refuses in file names";
#endif
  ScratchSite site;
  // An absolute name that points into the scratch directory: a page written
  // under it unchanged would appear beside "tomewright.cfg".
  const std::string absolute = site.dir() / "escaped";
  std::string source =
      "ConsoleFunction(../escape, void, 1, 1, \"x\")\n"
      "ConsoleFunction(a/b\\c, void, 1, 1, \"x\")\n"
      "IMPLEMENT_CONOBJECT(..\\..\\up);\n"
      "IMPLEMENT_CO_DATABLOCK_V1( a\"b #c%d:e<f&g>h );\n"
      "IMPLEMENT_CO_NETEVENT_V1(..);\n"
      "Con::addVariable(\"$a/b::c\", TypeS32, &gValue);\n";
  source += "IMPLEMENT_CO_CLIENTEVENT_V1(" + absolute + ");\n";
  site.addSource("hostile.cpp", source);
  const std::string absoluteFile = withUnderscoresForSlashes(absolute) + ".html";

  RunResult result = site.run();
  EXPECT_EQ(result.exitStatus, 0);
  const std::string console = htmlConsole({
      "Writing: .._escape.html\n"
      "Writing: a_b_c.html\n",
      "Writing: .._.._up.html\n",
      "Writing:  a\"b #c%d:e<f&g>h .html\n",
      "Writing: ...html\n"
      "Writing: " +
          absoluteFile + "\n",
      "Writing: $a_b__c.html\n",
  });
  EXPECT_EQ(page_test::htmlConsolePart(result.output), console);

  std::set<std::string> expected = {"tomewright.cfg", "src", "src/hostile.cpp", "src/out"};
  const std::vector<std::string> pages = {
      ".._escape.html",  "a_b_c.html",  ".._.._up.html", " a\"b #c%d:e<f&g>h .html", "...html",
      "$a_b__c.html",    absoluteFile,  "index.html",    "functions.html",           "objects.html",
      "datablocks.html", "events.html", "vars.html"};
  for (const std::string& page : pages) {
    expected.insert("src/out/" + page);
  }
  EXPECT_EQ(treeOf(site.dir().path()), expected);

  const std::string datablockLink =
      R"html(<a href="%20a%22b%20%23c%25d%3Ae%3Cf%26g%3Eh%20.html"> a"b #c%d:e&lt;f&amp;g&gt;h </a><BR>)html";
  EXPECT_NE(readFile(site.out("datablocks.html")).find(datablockLink), std::string::npos);
  EXPECT_NE(readFile(site.out("vars.html")).find(R"html(<a href="$a_b__c.html">$a/b::c</a><BR>)html"),
            std::string::npos);
  page_test::expectLinksReachTheirPages(site.out());
}

TEST(Site, BundledExampleHasNoBrokenLink) {
  ScopedTempDir scratch;
  const std::string out = scratch / "doc";
  writeFile(scratch / "tomewright.cfg", "SOURCEDIR=" + sourceRoot() + "/examples/engine\nDOCDIR=" + out +
                                            "\nOutputHTML=1\nOutputText=0\n");
  RunResult result = runTomewright({}, scratch.path());
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  page_test::expectLinksReachTheirPages(out);
}

TEST(Site, PageTooLargeForTheFileSizeLimitFailsTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "the file-size limit is a POSIX resource limit";
#endif
  ScratchSite site;
  // Each field row is well over 100 bytes, so this page passes the limit
  // while the console output and every other page stay below it.
  const long limit = 4096;
  std::string source = "IMPLEMENT_CONOBJECT(Big);\nIMPLEMENT_CONOBJECT(Small);\n";
  for (int i = 0; i < 40; ++i) {
    source += "addField(\"field" + std::to_string(i) + "\", TypeS32, Offset(mField, Big));\n";
  }
  site.addSource("big.cpp", source);

  RunResult result = site.run(RunOptions{limit, false});
  EXPECT_EQ(result.exitStatus, 1);
  const std::string console = htmlConsole({"",
                                           "Writing: Big.html\n"
                                           "Outfile write failed: Big.html\n"
                                           "Writing: Small.html\n"});
  EXPECT_EQ(page_test::htmlConsolePart(result.output), console);
  // The page that failed is not left half written.
  EXPECT_FALSE(fs::exists(site.out("Big.html")));
  const std::string footer =
      pageLines({"<center><small>Generated by Tomewright</small></center></BODY></HTML>"});
  const std::string small = readFile(site.out("Small.html"));
  EXPECT_EQ(small.substr(small.size() - std::min(small.size(), footer.size())), footer);
}

TEST(Site, PagesThatCannotBeCreatedFailTheRun) {
  ScratchSite site;
  site.addSource("objects.cpp", "IMPLEMENT_CONOBJECT(Widget);\nIMPLEMENT_CONOBJECT(Gadget);\n");
  fs::create_directories(site.out("Widget.html"));
  fs::create_directories(site.out("objects.html"));

  RunResult result = site.run();
  EXPECT_EQ(result.exitStatus, 1);
  const std::string console = htmlConsole({"",
                                           "Writing: Widget.html\n"
                                           "Outfile creation failed\n"
                                           "Writing: Gadget.html\n"});
  EXPECT_EQ(page_test::htmlConsolePart(result.output), console);
  EXPECT_TRUE(fs::is_regular_file(site.out("Gadget.html")));
  EXPECT_TRUE(fs::is_regular_file(site.out("index.html")));
}

}  // namespace
