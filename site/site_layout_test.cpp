// Layout of the reference site: order, pages, ids and class file names.
#include "site/site_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/catalogue_builders.h"

namespace {

// Covers the order's edge cases: the empty name, punctuation on both sides of the letters' byte
// range, bytes beyond ASCII, a prefix and a three-way tie.
TEST(SiteLayout, SortsByFoldedBytesWithNonLettersFirstAndTiesInListOrder) {
  Catalogue catalogue;
  // "Alpha", "alpha" and "ALPHA" tie: they keep the list's order.
  const char* names[] = {"beta",     "Alpha",       "_under", "alpha", "9lives",
                         "ALPHA",    "caf\xC3\xA9", "Zed",    "",      "\xC3\xA9t\xC3\xA9",
                         "alphabet", "$var",        "b",      "[x",    "{y"};
  for (const char* name : names) {
    addFunction(catalogue, name);
  }
  // This key is returned by value, which works because the sort uses each pair of keys within the
  // one call that compares them.
  auto sorted = sortedForSite(catalogue.functions, [](const FunctionEntry& e) { return e.name; });
  std::vector<std::string> order;
  for (const FunctionEntry* e : sorted) {
    order.push_back(e->name);
  }
  // '#' group: by byte ('' < '$' < '9' < '[' < '_' < '{' < 0xC3); then the
  // letters, folded: alpha x3 in list order, alphabet, b, beta, café, Zed.
  const std::vector<std::string> expected = {
      "",      "$var",     "9lives", "[x",   "_under",      "{y", "\xC3\xA9t\xC3\xA9", "Alpha", "alpha",
      "ALPHA", "alphabet", "b",      "beta", "caf\xC3\xA9", "Zed"};
  EXPECT_EQ(order, expected);
}

// 0xC3 begins a letter in UTF-8 but is no ASCII letter, so such a name belongs under '#'.
TEST(SiteLayout, InitialsFoldLettersAndGroupEverythingElseUnderHash) {
  const std::pair<std::string, char> cases[] = {{"apple", 'a'}, {"Zoo", 'z'}, {"", '#'},
                                                {"1x", '#'},    {"$a", '#'},  {"\xC3\xA9", '#'}};
  for (const auto& [name, initial] : cases) {
    EXPECT_EQ(initialOf(name), initial) << name;
  }
}

// `count` names of each initial given, in order.
std::vector<std::string> namesWith(const std::vector<std::pair<char, std::size_t>>& counts) {
  std::vector<std::string> names;
  for (const auto& [initial, count] : counts) {
    for (std::size_t i = 0; i < count; ++i) {
      // '#' is no first character a name needs, so '_' stands in for that group. Counting from
      // 100000 keeps the digits at equal width, so byte order is number order; plain numbers would
      // put "a10" before "a9". The result is in the site's order as long as the initials are given
      // in that order.
      names.push_back(std::string(1, initial == '#' ? '_' : initial) + std::to_string(100000 + i));
    }
  }
  return names;
}

TEST(SiteLayout, PlansOnePageUpToTheLimitThenAPagePerInitialThenNumberedPages) {
  struct Case {
    const char* what;
    std::vector<std::pair<char, std::size_t>> counts;
    std::vector<std::string> pages;  // file name:first-end
    bool split;
  };
  // The limit here is 10, so the cases sit right at the boundaries: 10 names in all stay on one
  // page and 11 split, while an initial of 10 keeps one unnumbered page and one of 21 needs three.
  const Case cases[] = {
      {"empty", {}, {"functions.html:0-0"}, false},
      {"at the limit", {{'#', 1}, {'a', 5}, {'b', 4}}, {"functions.html:0-10"}, false},
      {"one over",
       {{'#', 1}, {'a', 6}, {'b', 4}},
       {"functions-other.html:0-1", "functions-a.html:1-7", "functions-b.html:7-11"},
       true},
      {"an initial over the limit",
       {{'a', 10}, {'c', 21}},
       {"functions-a.html:0-10", "functions-c-1.html:10-20", "functions-c-2.html:20-30",
        "functions-c-3.html:30-31"},
       true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = namesWith(c.counts);
    // The views point into `names`, which has to outlive the plan's checks.
    std::vector<std::string_view> views(names.begin(), names.end());
    ListingPlan plan = planListing("functions", views, 10);
    EXPECT_EQ(plan.split, c.split) << c.what;
    EXPECT_EQ(plan.hubFileName, "functions.html");
    std::vector<std::string> pages;
    for (const ListingPage& page : plan.pages) {
      pages.push_back(page.fileName + ":" + std::to_string(page.first) + "-" + std::to_string(page.end));
      EXPECT_LE(page.end - page.first, 10u) << c.what;
    }
    EXPECT_EQ(pages, c.pages) << c.what;
    // Each initial must start where the one before ended, and the last must end at the total, so a
    // gap, an overlap or a lost name fails.
    std::size_t covered = 0;
    for (const ListingInitial& initial : plan.initials) {
      EXPECT_EQ(initial.first, covered) << c.what;
      covered = initial.end;
    }
    EXPECT_EQ(covered, names.size()) << c.what;
  }
}

TEST(SiteLayout, NumbersDuplicatesExactlyAndButForCaseInTheOrderMet) {
  // In the site's order, names equal but for case come together.
  const char* names[] = {"Foo", "foo", "Foo", "FOO", "foo", "zap", "zap"};
  // Pairs of exact and folded count. The third name, "Foo", is the second of its spelling but the
  // third of its run, hence {2, 3}; "zap" starts a new run and both counts begin at 1 again.
  const std::pair<uint32_t, uint32_t> expected[] = {{1, 1}, {1, 2}, {2, 3}, {1, 4}, {2, 5}, {1, 1}, {2, 2}};
  DuplicateCounter counter;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    DuplicateCounter::Counts counts = counter.next(names[i]);
    EXPECT_EQ(counts.exact, expected[i].first) << i;
    EXPECT_EQ(counts.folded, expected[i].second) << i;
  }
}

TEST(SiteLayout, IdsAndClassFilesAreUniqueAndPortable) {
  EXPECT_EQ(entryId("f-", "spin", 1), "f-spin");
  EXPECT_EQ(entryId("f-", "spin", 2), "f-spin--2");
  // The first hyphen ends the prefix and the second begins the escape of "$", "-24"; each ":"
  // becomes "-3A".
  EXPECT_EQ(entryId("v-", "$a::b", 1), "v--24a-3A-3Ab");
  EXPECT_EQ(classFileName("object-", "Widget", 1), "object-Widget.html");
  EXPECT_EQ(classFileName("object-", "widget", 2), "object-widget--2.html");
  // CON alone is a reserved device name on Windows; the prefix makes it an ordinary file name.
  EXPECT_EQ(classFileName("object-", "CON", 1), "object-CON.html");
  // Dots, slashes and spaces are escaped, so a name cannot add a directory step to the path.
  EXPECT_EQ(classFileName("object-", "../a b", 1), "object--2E-2E-2Fa-20b.html");

  // Long names are cut; names that share the cut part still differ, and
  // names equal but for case share the stem and differ by their number.
  const std::string base(150, 'x');
  std::set<std::string> files;
  // The first two names have the same cut part, so only the hash separates them. The third is
  // nearly all escaped bytes, the longest form: 10 for the prefix, 81 for 27 escapes, 2 for the
  // hyphens, 16 for the hash and 5 for the suffix make 114, within the 120 allowed.
  for (const std::string& name : {base + "a", base + "b", std::string(150, '\xC3') + "c"}) {
    std::string file = classFileName("datablock-", name, 1);
    EXPECT_LE(file.size(), 120u) << file;
    // insert reports false in `second` when the file name was already there.
    EXPECT_TRUE(files.insert(file).second) << file;
  }
  std::string upper = classFileName("datablock-", std::string(150, 'X') + "A", 1);
  std::string lower = classFileName("datablock-", base + "a", 2);
  // Takes off the five characters of ".html", so that the number can be put between stem and
  // suffix below.
  std::string folded = upper.substr(0, upper.size() - 5);
  for (char& c : folded) {
    c = foldAscii(c);
  }
  // Holds only if both spellings hash alike, since the hash is part of the stem being compared.
  EXPECT_EQ(lower, folded + "--2.html");
}

}  // namespace
