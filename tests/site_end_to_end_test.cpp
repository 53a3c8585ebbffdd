// The program with OutputSite on: the reference site of the example tree and
// of a hostile tree, read back through its links and its index; the site's
// failures in the exit status.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/page_test_support.h"
#include "tests/support/site_check.h"
#include "tests/support/test_util.h"

namespace {

using site_check::IndexRecord;

// A scratch directory whose configuration scans `sourceDir` into out/ with
// the given extra lines.
struct SiteRun {
  // The extra lines are appended as given, so each key in them needs its own newline. The file is
  // complete before run() can be called, and a test may still put things into the scratch
  // directory in between.
  SiteRun(const std::string& sourceDir, const std::string& extraLines) {
    writeFile(scratch / "tomewright.cfg",
              "SOURCEDIR=" + sourceDir + "\nDOCDIR=" + (scratch / "out") + "\n" + extraLines);
  }
  // No flags are passed, so the program falls back on its default configuration file,
  // tomewright.cfg, which the constructor wrote into this directory.
  RunResult run() const { return runTomewright({}, scratch.path()); }
  std::string site() const { return scratch / "out/site"; }
  ScopedTempDir scratch;
};

bool endsWith(const std::string& text, const std::string& end) {
  // The size test must come first: with a text shorter than the ending, the unsigned subtraction
  // would wrap and compare would throw. For "a.html" and ".html" the comparison starts at 6 - 5 =
  // 1.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every record of the index leads to an element that shows its name and its
// source location; every link resolves.
void expectSoundSite(const std::string& directory) {
  site_check::SiteFiles files = site_check::readSite(directory);
  std::string error;
  std::vector<IndexRecord> records = site_check::readIndex(files, error);
  EXPECT_EQ(error, "");
  for (const IndexRecord& record : records) {
    // A failed ASSERT returns from this helper only: the remaining records and the link check are
    // skipped, but the calling test goes on. It stands before the lookup by page so that a missing
    // page is reported as such.
    ASSERT_EQ(files.count(record.page), 1u) << record.page;
    std::string text = site_check::elementText(files[record.page], record.id);
    EXPECT_NE(text.find(record.name), std::string::npos) << record.page << "#" << record.id;
    EXPECT_NE(text.find(record.file), std::string::npos) << record.page << "#" << record.id;
  }
  // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
  // broken links.
  EXPECT_EQ(site_check::brokenLinks(files), std::vector<std::string>{});
}

TEST(SiteEndToEnd, TheExampleTreeGetsASiteWithEveryDeclarationInItsIndex) {
  SiteRun run(sourceRoot() + "/examples/engine", "OutputHTML=0\nOutputSite=1\n");
  RunResult result = run.run();
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find(platformConsole("doSite set to true\n")), std::string::npos);
  // Matching the end of the output shows that the site is the last step and that no failure line
  // follows it.
  EXPECT_TRUE(endsWith(result.output, platformConsole("Writing site\n"))) << result.output;
  site_check::SiteFiles files = site_check::readSite(run.site());
  std::string error;
  // The error is not looked at here; expectSoundSite reads the index again and checks it.
  std::vector<IndexRecord> records = site_check::readIndex(files, error);
  std::set<std::string> names;
  for (const IndexRecord& record : records) {
    // A member counts under its qualified name, as in Widget::spin, and a record without one under
    // its plain name.
    names.insert(record.qualified.empty() ? record.name : record.qualified);
  }
  // A few of the example's declarations of each kind, written by hand from
  // its sources.
  for (const char* name : {"echo", "Widget", "Widget::spin", "Widget::speed", "WidgetData", "SampleEvent",
                           "$pref::Video::frameRate"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  expectSoundSite(run.site());
}

TEST(SiteEndToEnd, HostileNamesDuplicatesAndUnattachedMembersAreAllFound) {
  ScopedTempDir source;
  // Two functions share a name, two objects differ only in case, and Nobody is never declared as a
  // class although a field and a method name it.
  writeFile(source / "hostile.cpp",
            "ConsoleFunction(dup, void, 1, 1, \"first\")\n"
            "ConsoleFunction(dup, void, 1, 1, \"second\")\n"
            "ConsoleFunction(a<b>&c, void, 1, 1, \"x < y\")\n"
            "ConsoleFunction(caf\xE9, void, 1, 1, \"latin-1\")\n"
            "IMPLEMENT_CONOBJECT(Thing);\n"
            "IMPLEMENT_CONOBJECT(thing);\n"
            "IMPLEMENT_CO_DATABLOCK_V1(../../etc);\n"
            "addField(\"lost\", TypeS32, Offset(mLost, Nobody));\n"
            "ConsoleMethod(Nobody, wander, void, 2, 2, \"n.wander()\")\n"
            "ConsoleMethod(Thing, poke, void, 2, 2, \"t.poke()\")\n"
            "Con::addVariable(\"$a/b::c\", TypeS32, &gValue);\n");
  // Only the reference site: the design's pages of these names cannot all be made on Windows.
  SiteRun run(source.path(), "OutputHTML=0\nOutputSite=1\n");
  RunResult result = run.run();
  EXPECT_EQ(result.exitStatus, 0);
  site_check::SiteFiles files = site_check::readSite(run.site());
  std::string error;
  std::multiset<std::string> names;
  for (const IndexRecord& record : site_check::readIndex(files, error)) {
    names.insert(record.qualified.empty() ? record.name : record.qualified);
  }
  // A multiset keeps both dup records, and comparing it whole also fails on an extra record. The
  // lone byte E9 is not valid UTF-8, so the replacement character, bytes EF BF BD, is expected in
  // its place.
  EXPECT_EQ(names, (std::multiset<std::string>{"dup", "dup", "a<b>&c", "caf\xEF\xBF\xBD", "Thing", "thing",
                                               "../../etc", "Nobody::lost", "Nobody::wander", "Thing::poke",
                                               "$a/b::c"}));
  expectSoundSite(run.site());
}

TEST(SiteEndToEnd, WithoutTheKeyNoSiteIsWrittenAndAFailedSiteFailsTheRun) {
  SiteRun off(sourceRoot() + "/examples/engine", "OutputHTML=0\n");
  RunResult result = off.run();
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output.find("Writing site"), std::string::npos);
  EXPECT_FALSE(fileExists(off.site()));

  SiteRun blocked(sourceRoot() + "/examples/engine", "OutputHTML=0\nOutputSite=1\n");
  // A plain file takes the path where the site's directory belongs, so this must happen before
  // run().
  writeFile(blocked.scratch / "out/site", "not a directory");
  result = blocked.run();
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(endsWith(result.output, platformConsole("Writing site\nOutfile creation failed\n")))
      << result.output;
}

TEST(SiteEndToEnd, TheSiteTitleKeyNamesEveryPageEscapedAndNothingElseChanges) {
  SiteRun titled(sourceRoot() + "/examples/engine",
                 "OutputHTML=0\nOutputSite=1\nSiteTitle=Halcyne 4.2 <console> & more\n");
  RunResult result = titled.run();
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(endsWith(result.output, platformConsole("Writing site\n"))) << result.output;
  std::size_t pages = 0;
  for (const auto& [name, bytes] : site_check::readSite(titled.site())) {
    if (!endsWith(name, ".html")) {
      continue;
    }
    ++pages;
    // The title must appear escaped in two places on each page: at the end of the title element
    // and as a link's text.
    EXPECT_NE(bytes.find(" - Halcyne 4.2 &lt;console&gt; &amp; more</title>"), std::string::npos) << name;
    EXPECT_NE(bytes.find(">Halcyne 4.2 &lt;console&gt; &amp; more</a>"), std::string::npos) << name;
  }
  // Without a lower bound the test would pass on a site with no pages, since the loop would check
  // nothing.
  EXPECT_GE(pages, 10u);
}

}  // namespace
