// The site's list of written files on memory: its bytes, its lines, and
// which listed names may ever be removed.
#include "site/site_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SiteManifest, TheListIsOneNamePerLineEachEndedByALineFeed) {
  EXPECT_EQ(manifestText({"index.html", "style.css"}), "index.html\nstyle.css\n");
  EXPECT_EQ(manifestText({}), "");
  EXPECT_EQ(manifestNames("index.html\nstyle.css\n"), (std::vector<std::string>{"index.html", "style.css"}));
  // A last line without its line feed may be cut short: it is left out.
  EXPECT_EQ(manifestNames("a.html\nfunctions-b.ht"), (std::vector<std::string>{"a.html"}));
  EXPECT_EQ(manifestNames(""), (std::vector<std::string>{}));
}

TEST(SiteManifest, OnlyPlainNamesThisRunDidNotWriteAreStale) {
  const std::vector<std::string> listed = {
      "old.html", "index.html", "../x", "/etc/passwd", "sub/page.html", "sub\\page.html",
      "..",       ".",          "",     ".files",      "tab\there",     std::string("nul\0/../x", 9),
      "old.html", "gone.html",
  };
  EXPECT_EQ(staleNames(listed, {"index.html", "style.css"}),
            (std::vector<std::string>{"old.html", "gone.html"}));
  EXPECT_EQ(staleNames({}, {"index.html"}), (std::vector<std::string>{}));
}

}  // namespace
