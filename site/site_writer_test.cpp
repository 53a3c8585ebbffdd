// The reference site written from catalogues built by hand: every record
// found through the index at its place, with its source line; duplicates,
// hostile text, pages cut at the limit, and files that cannot be written.
#include "site/site_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/record_fields.h"
#include "platform/directory.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/page_test_support.h"
#include "tests/support/site_check.h"
#include "tests/support/test_util.h"

namespace {

using site_check::IndexRecord;
using site_check::SiteFiles;

// Sets the source while the entry is still held by its unique_ptr. Ownership stays with `entry`,
// which the callers then move into a class or a catalogue.
template <typename Entry>
Entry* located(std::unique_ptr<Entry>& entry, uint32_t file, uint32_t line) {
  entry->source = sourceAt(file, line);
  return entry.get();
}

// Writes the site of `catalogue` in a scratch directory and reads it back.
struct WrittenSite {
  // Does the whole run during construction, so a test only looks at the members afterwards. The
  // console capture is made just before writeSite, so `console` holds what that call printed.
  explicit WrittenSite(const Catalogue& catalogue, bool blockDirectory = false,
                       const RunSettings& settings = RunSettings()) {
    // writeSite makes "site/" in the current directory, so the scratch directory has to be current
    // first. The guard is made before the change, while the old directory still is.
    CurrentDirectoryGuard guard;
    EXPECT_TRUE(changeDirectory(scratch.path()).ok());
    if (blockDirectory) {
      // A plain file under the name "site" makes the creation of the directory fail. There is then
      // nothing to read back, and `files` stays empty.
      writeFile(scratch / "site", "a file where the directory should be");
    }
    page_test::ConsoleCapture capture;
    ok = writeSite(catalogue, settings);
    console = capture.lines();
    if (!blockDirectory) {
      files = site_check::readSite(scratch / "site");
    }
  }
  ScopedTempDir scratch;
  bool ok = false;
  std::string console;
  SiteFiles files;
};

// The entry refers to source file 0, so the catalogue needs at least one name in sourceFiles. The
// argument counts 1 and 3 are the same for every function made here.
void addLocatedFunction(Catalogue& catalogue, const std::string& name, uint32_t line,
                        const std::string& usage = "") {
  auto entry = makeFunction(name, "void", usage);
  entry->minArgs = 1;
  entry->maxArgs = 3;
  entry->source = sourceAt(0, line);
  catalogue.functions.append(std::move(entry));
}

// A small catalogue with every kind, duplicates, hostile text, members on
// classes and members whose owner names no class.
void fillSmallCatalogue(Catalogue& catalogue) {
  catalogue.sourceFiles = {"console/main.cc", "game/dir with space/caf\xC3\xA9.cc"};
  addLocatedFunction(catalogue, "spin", 10, "spin(a<b)");
  addLocatedFunction(catalogue, "dup", 20);
  // Two functions share a name and a third differs from them in case alone, which tries the
  // duplicate ids and the order of names that tie.
  addLocatedFunction(catalogue, "dup", 30);
  addLocatedFunction(catalogue, "Dup", 40);
  // A name that already looks like escaped markup: its "&" has to be escaped again. The name after
  // it ends in a byte that is not valid UTF-8.
  addLocatedFunction(catalogue, "<b>&amp;", 50);
  addLocatedFunction(catalogue, "caf\xE9", 60);

  auto widget = makeObject("Widget", ObjectKind::NETOBJECT);
  widget->source = sourceAt(1, 1);
  auto speed = makeField("speed", "TypeF32", "mSpeed");
  located(speed, 1, 2);
  widget->appendField(std::move(speed));
  // Two methods of one name on different lines; the line is what tells their index records apart.
  for (uint32_t line : {3u, 4u}) {
    auto reset = makeMethod("reset", "void", 2, 2, "obj.reset()");
    located(reset, 1, line);
    widget->appendMethod(std::move(reset));
  }
  catalogue.objects.append(std::move(widget));
  // Equal to the first class but for case, so the files of the two pages need names that differ in
  // more than case.
  auto lower = makeObject("widget");
  lower->source = sourceAt(1, 5);
  catalogue.objects.append(std::move(lower));

  auto data = makeDatablock("WidgetData");
  data->source = sourceAt(1, 6);
  auto maxSpeed = makeField("maxSpeed", "TypeF32", "mMaxSpeed", "4", "&speedTable");
  located(maxSpeed, 1, 7);
  data->appendField(std::move(maxSpeed));
  auto fire = makeMethod("fire", "bool", 2, 4, "data.fire(target)");
  located(fire, 1, 8);
  data->appendMethod(std::move(fire));
  catalogue.datablocks.append(std::move(data));

  auto event = makeEvent("SampleEvent", EventKind::ClientEvent);
  event->source = sourceAt(0, 70);
  catalogue.events.append(std::move(event));
  auto variable = makeVariable("$pref::rate", "$pref__rate", "TypeS32", "gRate");
  variable->source = sourceAt(0, 80);
  catalogue.variables.append(std::move(variable));

  // "Missing" and "Other" are names of no class in this catalogue. "Missing" gets members of two
  // kinds, which have to come together under one heading.
  auto ghost = makeField("ghost", "TypeS32", "mGhost", "1", "none", "Missing");
  located(ghost, 0, 90);
  catalogue.unattachedFields.append(std::move(ghost));
  auto other = makeField("x", "TypeS32", "mX", "1", "none", "Other");
  located(other, 0, 91);
  catalogue.unattachedFields.append(std::move(other));
  for (uint32_t line : {92u, 93u}) {
    auto haunt = makeMethod("haunt", "void", 2, 2, "m.haunt()", "Missing");
    located(haunt, 0, line);
    catalogue.unattachedMethods.append(std::move(haunt));
  }
}

// Takes every id attribute of the page, whatever its element, and keeps those that begin with
// `prefix`. An id shorter than the prefix compares unequal and is dropped.
std::vector<std::string> idsInOrder(const std::string& html, const std::string& prefix) {
  std::vector<std::string> ids;
  for (const std::string& id : site_check::attributeValues(html, "id")) {
    if (id.compare(0, prefix.size(), prefix) == 0) {
      ids.push_back(id);
    }
  }
  return ids;
}

// Moves on by one character after each match, so occurrences that overlap would be counted too.
std::size_t countOf(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// The HTML pages among `files`, by name.
SiteFiles htmlPagesOf(const SiteFiles& files) {
  SiteFiles pages;
  for (const auto& [name, bytes] : files) {
    // The length is tested first because name.size() - 5 would wrap round for a shorter name.
    if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".html") == 0) {
      pages.emplace(name, bytes);
    }
  }
  return pages;
}

// Compares the index with the catalogue in both directions through the two sets, then follows each
// record to its page and reads the element that its id names.
TEST(SiteWriter, EveryRecordIsInTheIndexAndLeadsToItsEntryWithItsSourceLine) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  // The exact text also proves that no failure line was printed.
  EXPECT_EQ(site.console, "Writing site\n");

  std::string error;
  std::vector<IndexRecord> records = site_check::readIndex(site.files, error);
  EXPECT_EQ(error, "");
  // kind name-or-Class::member file:line, one per record of the catalogue.
  const std::string cafe = "game/dir with space/caf\xC3\xA9.cc";
  // The leading digit is the record's kind: 0 for a function, 1 an object, 2 a datablock, 3 an
  // event, 4 a variable, 5 a field and 6 a method. A multiset is used so that a record written
  // twice shows as a difference. The name with the invalid byte is expected in its repaired form.
  const std::multiset<std::string> expected = {
      "0 spin console/main.cc:10",
      "0 dup console/main.cc:20",
      "0 dup console/main.cc:30",
      "0 Dup console/main.cc:40",
      "0 <b>&amp; console/main.cc:50",
      "0 caf\xEF\xBF\xBD console/main.cc:60",
      "1 Widget " + cafe + ":1",
      "5 Widget::speed " + cafe + ":2",
      "6 Widget::reset " + cafe + ":3",
      "6 Widget::reset " + cafe + ":4",
      "1 widget " + cafe + ":5",
      "2 WidgetData " + cafe + ":6",
      "5 WidgetData::maxSpeed " + cafe + ":7",
      "6 WidgetData::fire " + cafe + ":8",
      "3 SampleEvent console/main.cc:70",
      "4 $pref::rate console/main.cc:80",
      "5 Missing::ghost console/main.cc:90",
      "5 Other::x console/main.cc:91",
      "6 Missing::haunt console/main.cc:92",
      "6 Missing::haunt console/main.cc:93",
  };
  std::multiset<std::string> actual;
  std::set<std::string> places;
  for (const IndexRecord& record : records) {
    // The same "file:line" text serves for the comparison with `expected` and for the search in
    // the element below.
    const std::string where = record.file + ":" + std::to_string(record.line);
    // A record that belongs to no class has no qualified name, so its plain name is used.
    actual.insert(std::to_string(record.kind) + " " +
                  (record.qualified.empty() ? record.name : record.qualified) + " " + where);
    // Each record leads to a place of its own, which shows its name and its
    // source line.
    EXPECT_TRUE(places.insert(record.page + "#" + record.id).second) << record.page << "#" << record.id;
    // Stops the test if the page is not there, since operator[] below would quietly add an empty
    // one.
    ASSERT_EQ(site.files.count(record.page), 1u) << record.page;
    std::string text = site_check::elementText(site.files[record.page], record.id);
    EXPECT_NE(text.find(where), std::string::npos) << record.page << "#" << record.id << ":\n" << text;
    // The name is looked for as the index gives it. For "<b>&amp;" this works because elementText
    // turns the page's entities back into characters.
    EXPECT_NE(text.find(record.name), std::string::npos) << record.page << "#" << record.id;
  }
  EXPECT_EQ(actual, expected);
  // Comparing with an empty vector, and not just testing for emptiness, prints the broken links
  // when the check fails.
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});
}

TEST(SiteWriter, ListingsAreSortedAndDuplicatesKeepStableIdsAndFiles) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  WrittenSite site(catalogue);
  EXPECT_EQ(
      idsInOrder(site.files["functions.html"], "f-"),
      (std::vector<std::string>{"f--3Cb-3E-26amp-3B", "f-caf-E9", "f-dup", "f-dup--2", "f-Dup", "f-spin"}));
  // Here both ids keep their plain form; only the file names below need the "--2".
  EXPECT_EQ(idsInOrder(site.files["objects.html"], "o-"), (std::vector<std::string>{"o-Widget", "o-widget"}));
  // The two classes equal but for case get files that differ on a system
  // that ignores case.
  EXPECT_EQ(site.files.count("object-Widget.html"), 1u);
  EXPECT_EQ(site.files.count("object-widget--2.html"), 1u);
  // Members of one name within a class are numbered from the second on, in the order they were
  // appended.
  EXPECT_EQ(idsInOrder(site.files["object-Widget.html"], "method-"),
            (std::vector<std::string>{"method-reset", "method-reset--2"}));
  // A datablock's methods are shown too.
  EXPECT_EQ(idsInOrder(site.files["datablock-WidgetData.html"], "method-"),
            (std::vector<std::string>{"method-fire"}));
  // The unattached members stand under their owner's name, owners sorted.
  const std::string& unattached = site.files["unattached.html"];
  // The id carries the owner as well as the member: the fields of all owners can share this page,
  // and two owners may have fields of one name.
  EXPECT_EQ(idsInOrder(unattached, "field-"),
            (std::vector<std::string>{"field-Missing--ghost", "field-Other--x"}));
  EXPECT_EQ(idsInOrder(unattached, "method-"),
            (std::vector<std::string>{"method-Missing--haunt", "method-Missing--haunt--2"}));
  // One heading covers the field and both methods of "Missing".
  EXPECT_EQ(countOf(unattached, "<h3>Owner <code>Missing</code>"), 1u);
  // The owner is sorted before the kind: the methods of "Missing" come ahead of the heading of
  // "Other", though what "Other" holds is a field.
  EXPECT_LT(unattached.find("method-Missing--haunt"), unattached.find("<h3>Owner <code>Other</code>"));
}

TEST(SiteWriter, PagesDeclareUtf8EscapeSourceTextAndLoadNothingFromOutside) {
  Catalogue catalogue;
  RunSettings settings;
  fillSmallCatalogue(catalogue);
  // With a link template set, source locations become anchors; the href check at the end of the
  // test relies on these being the only links with a colon.
  settings.sourceLink = "https://example.org/src/{file}#L{line}";
  WrittenSite site(catalogue, false, settings);
  const std::string& functions = site.files["functions.html"];
  // The "&" that is part of the name becomes "&amp;", so the name's own "&amp;" is shown as
  // written and not as a bare "&".
  EXPECT_NE(functions.find("<code>&lt;b&gt;&amp;amp;</code>"), std::string::npos);
  EXPECT_NE(functions.find("<code>caf\xEF\xBF\xBD</code>"), std::string::npos);
  EXPECT_NE(functions.find("<code>spin(a&lt;b)</code>"), std::string::npos);
  EXPECT_NE(
      site.files["object-Widget.html"].find(
          "<a class=\"source\" href=\"https://example.org/src/game/dir%20with%20space/caf%C3%A9.cc#L2\">"
          "game/dir with space/caf\xC3\xA9.cc:2</a>"),
      std::string::npos);
  const SiteFiles pages = htmlPagesOf(site.files);
  for (const auto& [name, bytes] : pages) {
    SCOPED_TRACE(name);
    // Compared from offset 0, so nothing, not even a byte order mark, may stand before the
    // doctype.
    const std::string opening = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n";
    EXPECT_EQ(bytes.compare(0, opening.size(), opening), 0);
    EXPECT_EQ(countOf(bytes, "<meta charset=\"utf-8\">"), 1u);
    // One link element in all, together with the next check, means that the stylesheet is the only
    // one.
    EXPECT_EQ(countOf(bytes, "<link "), 1u);
    EXPECT_EQ(countOf(bytes, "<link rel=\"stylesheet\" href=\"style.css\">"), 1u);
    // Styling has to come from style.css: neither a style element nor a style attribute is allowed
    // on a page.
    EXPECT_EQ(countOf(bytes, "<style"), 0u);
    EXPECT_EQ(countOf(bytes, " style="), 0u);
    EXPECT_EQ(countOf(bytes, "<input type=\"search\" id=\"search-box\""), 1u);
    EXPECT_EQ(countOf(bytes, "<label for=\"search-box\">"), 1u);
    for (const char* landmark : {"<header", "<nav", "<main id=\"main\">", "<footer", "role=\"search\""}) {
      EXPECT_NE(bytes.find(landmark), std::string::npos) << landmark;
    }
    for (const std::string& src : site_check::attributeValues(bytes, "src")) {
      // A URL with a scheme holds a colon, so its absence shows that the script is named relative
      // to the page.
      EXPECT_EQ(src.find(':'), std::string::npos) << src;
    }
    for (const std::string& href : site_check::attributeValues(bytes, "href")) {
      if (href.find(':') != std::string::npos) {
        // 24 is the length of the prefix it is compared with. The source links are the only ones
        // that may lead out of the site.
        EXPECT_EQ(href.compare(0, 24, "https://example.org/src/"), 0) << href;
      }
    }
  }
  // Three of the ten are the pages of Widget, widget and WidgetData; the rest are the overview and
  // the listings.
  EXPECT_EQ(pages.size(), 10u);
}

TEST(SiteWriter, LargeKindsAreCutIntoPagesOfAtMostTheLimit) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"big.cc"};
  // 2,500 under "a" (two numbered pages), 1,000 under "b", 1,000 under "#".
  uint32_t line = 0;
  for (int i = 0; i < 2500; ++i) {
    // 7919 and 2500 have no common factor, so the remainders run through 0 to 2499 once each in
    // mixed order: i = 1 gives 419 and the name "a10419". Starting at 10000 keeps every number at
    // five digits, so order by text and order by number agree.
    addLocatedFunction(catalogue, "a" + std::to_string(10000 + (i * 7919) % 2500), ++line);
  }
  for (int i = 0; i < 1000; ++i) {
    addLocatedFunction(catalogue, "B" + std::to_string(i), ++line);
    // An underscore is not a letter, so these names belong to the "other" page. Upper-case "B"
    // above goes with "b".
    addLocatedFunction(catalogue, "_" + std::to_string(i), ++line);
  }
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  // A page holds at most 2,000 entries, so the 2,500 names under "a" split into 2,000 and 500,
  // while the groups of 1,000 fit one page each and get no number.
  const std::vector<std::pair<std::string, std::size_t>> pages = {{"functions-other.html", 1000},
                                                                  {"functions-a-1.html", 2000},
                                                                  {"functions-a-2.html", 500},
                                                                  {"functions-b.html", 1000}};
  for (const auto& [name, entries] : pages) {
    ASSERT_EQ(site.files.count(name), 1u) << name;
    // An entry's row opens with an id and a header row does not, so this counts entries.
    EXPECT_EQ(countOf(site.files[name], "<tr id=\""), entries) << name;
    EXPECT_LT(site.files[name].size(), 1000000u) << name;
  }
  // Once the kind is cut up, its main page holds no entries itself.
  EXPECT_EQ(countOf(site.files["functions.html"], "<tr id=\""), 0u);
  // A letter that is split has numbered pages only, with no page under the bare letter.
  EXPECT_EQ(site.files.count("functions-a.html"), 0u);
  // The second "a" page goes on where the first stopped.
  std::vector<std::string> first = idsInOrder(site.files["functions-a-1.html"], "f-");
  std::vector<std::string> second = idsInOrder(site.files["functions-a-2.html"], "f-");
  // 2,000 names from a10000 on end at a11999, which leaves a12000 to open the next page.
  EXPECT_EQ(first.front(), "f-a10000");
  EXPECT_EQ(first.back(), "f-a11999");
  EXPECT_EQ(second.front(), "f-a12000");
  std::string error;
  // 2,500 names under "a" and two groups of 1,000: the index covers the entries of all pages.
  EXPECT_EQ(site_check::readIndex(site.files, error).size(), 4500u);
  EXPECT_EQ(error, "");
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});
}

TEST(SiteWriter, FilesThatCannotBeCreatedAreReportedOnceAndFailTheSite) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  // The second argument puts a plain file where writeSite needs its directory.
  WrittenSite site(catalogue, true);
  EXPECT_FALSE(site.ok);
  // The whole text is compared, so the failure line has to appear once and not once for every file
  // that was not written.
  EXPECT_EQ(site.console, "Writing site\nOutfile creation failed\n");
}

}  // namespace

namespace {

// A class of 1,000 fields and 1,000 methods with the texts of the bench's
// generated trees, its members listed in reverse order of their names.
void fillLargeClass(Catalogue& catalogue, RunSettings& settings) {
  // The link template matters for the size check, because each of the 2,000 rows then carries a
  // full URL besides its shown location.
  catalogue.sourceFiles = {"spin3/orbit1/getSpin_12.cc"};
  settings.sourceLink = "https://example.org/engine/blob/main/{file}#L{line}";
  auto object = makeObject("SpinObject12", ObjectKind::NETOBJECT);
  object->source = sourceAt(0, 1);
  // Counts down so that the page has to sort: the last member appended is the first one shown.
  for (int i = 1999; i >= 1000; --i) {
    auto field = makeField("getSpin" + std::to_string(i), "TypeF32", "mGetSpin" + std::to_string(i));
    located(field, 0, static_cast<uint32_t>(i));
    object->appendField(std::move(field));
    auto method = makeMethod("setOrbit" + std::to_string(i), "void", 2, 5,
                             "obj.setOrbit" + std::to_string(i) + "(getSpin)");
    located(method, 0, static_cast<uint32_t>(i + 2000));
    object->appendMethod(std::move(method));
  }
  catalogue.objects.append(std::move(object));
}

// The ids of the rows of `html` whose id begins with `prefix`, in order.
std::vector<std::string> rowIds(const std::string& html, const std::string& prefix) {
  // Narrower than idsInOrder: only ids that open a table row are taken, so headings and sections
  // with a like prefix stay out.
  std::vector<std::string> ids;
  const std::string opening = "<tr id=\"" + prefix;
  for (std::size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
    // The opening `<tr id="` is 8 characters long, so the text from here to the next quote is the
    // whole id, prefix included.
    const std::size_t start = at + 8;
    ids.push_back(html.substr(start, html.find('"', start) - start));
  }
  return ids;
}

TEST(SiteWriter, VariablesAreSortedAndLetteredByTheirFirstCharacterAfterTheDollar) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"v.cc"};
  // Covers a digit, an underscore, both cases of one letter and a name without a dollar. They are
  // given out of order so that the sorting shows.
  for (const char* name : {"$zeta", "$alpha2", "$Alpha", "$_hidden", "$9lives", "$beta", "plain"}) {
    auto variable = makeVariable(name, name, "TypeS32", "gValue");
    variable->source = sourceAt(0, 1);
    catalogue.variables.append(std::move(variable));
  }
  WrittenSite site(catalogue);
  const std::string& page = site.files["variables.html"];
  // '#' first ("9" before "_"), then the letters folded; the "$" is still shown.
  EXPECT_EQ(rowIds(page, "v-"),
            (std::vector<std::string>{"v--249lives", "v--24_hidden", "v--24Alpha", "v--24alpha2", "v--24beta",
                                      "v-plain", "v--24zeta"}));
  EXPECT_NE(page.find("<th scope=\"row\"><code>$Alpha</code></th>"), std::string::npos);
  std::vector<std::string> headings;
  // "plain" has no dollar to skip and is lettered by its own first character, under P.
  for (const char* heading :
       {"<h2 id=\"initial-other\">#</h2>", "<h2 id=\"initial-a\">A</h2>", "<h2 id=\"initial-b\">B</h2>",
        "<h2 id=\"initial-p\">P</h2>", "<h2 id=\"initial-z\">Z</h2>"}) {
    EXPECT_EQ(countOf(page, heading), 1u) << heading;
  }
  // A letter that has entries is a link to its heading; C has none here and is plain text in the
  // same bar.
  for (const char* link : {"<a href=\"#initial-other\">#</a>", "<a href=\"#initial-a\">A</a>",
                           "<a href=\"#initial-z\">Z</a>", "<span>C</span>"}) {
    EXPECT_EQ(countOf(page, link), 1u) << link;
  }
}

TEST(SiteWriter, ManyVariablesSpreadOverTheLetterPagesInsteadOfTheHash) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"v.cc"};
  for (int i = 0; i < 2100; ++i) {
    // Every third name begins with "$b", which makes 700, and the other 1,400 begin with
    // "$pref::a". Together they pass the 2,000 entries of one page, so the listing has to be
    // split.
    const std::string name = std::string(i % 3 == 0 ? "$b" : "$pref::a") + std::to_string(i);
    auto variable = makeVariable(name, name, "TypeS32", "gValue");
    variable->source = sourceAt(0, static_cast<uint32_t>(i + 1));
    catalogue.variables.append(std::move(variable));
  }
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  EXPECT_EQ(countOf(site.files["variables-b.html"], "<tr id=\""), 700u);
  // "$pref::a1" is filed under "p", the first character after the dollar, and not under the letter
  // after the colons.
  EXPECT_EQ(countOf(site.files["variables-p.html"], "<tr id=\""), 1400u);
  EXPECT_EQ(site.files.count("variables-other.html"), 0u);
  // The range is in text order: "$b999" comes after "$b2097" because "9" is greater than "2".
  EXPECT_NE(site.files["variables.html"].find("<code>$b0</code> to <code>$b999</code>"), std::string::npos);
}

TEST(SiteWriter, ClassPagesListTheirMembersByNameInCompactRowsAtTheTop) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"c.cc"};
  auto object = makeObject("Thing");
  object->source = sourceAt(0, 1);
  uint32_t line = 1;
  // The lines count up with the members: the fields take 2 to 5 and the methods 6 to 8, which the
  // source cells below rely on.
  for (const char* name : {"zeta", "Alpha", "beta", "_x"}) {
    auto field = makeField(name, "TypeS32", std::string("m_") + name);
    located(field, 0, ++line);
    object->appendField(std::move(field));
  }
  for (const char* name : {"stop", "Go", "go"}) {
    // A largest argument count of 0 stands for no limit, and the row has to say so in words.
    auto method = makeMethod(name, "void", 2, 0, std::string("t.") + name + "()");
    located(method, 0, ++line);
    object->appendMethod(std::move(method));
  }
  // The head is the first field appended, "zeta". It is changed through a reference before the
  // object moves into the catalogue; the other fields keep their default count and no table.
  auto& sized = *object->fields.head();
  sized.elementCount = "4";
  sized.enumTable = "&zetaTable";
  catalogue.objects.append(std::move(object));
  WrittenSite site(catalogue);
  const std::string& page = site.files["object-Thing.html"];
  // The underscore sorts ahead of the letters, and "Alpha" and "beta" are compared without case.
  EXPECT_EQ(rowIds(page, "field-"),
            (std::vector<std::string>{"field-_x", "field-Alpha", "field-beta", "field-zeta"}));
  // "Go" and "go" tie: they keep the order they were found in.
  EXPECT_EQ(rowIds(page, "method-"), (std::vector<std::string>{"method-Go", "method-go", "method-stop"}));
  // The members come right after the class's own facts, one row each, no cards.
  EXPECT_EQ(countOf(page, "<article"), 0u);
  // A text that is not found gives npos, the largest value, so the comparison also fails when the
  // facts are not directly followed by the link back and the first section.
  EXPECT_LT(page.find("</dl>\n<p><a href=\"objects.html#o-Thing\">Back to the list</a></p>\n<section"),
            page.find("<table"));
  EXPECT_NE(page.find("<table class=\"rows code\">\n<thead><tr><th scope=\"col\">Field</th><th scope=\"col\">"
                      "Type</th><th scope=\"col\">Details</th><th scope=\"col\">Source</th></tr></thead>\n"),
            std::string::npos);
  EXPECT_NE(page.find("<tr id=\"method-stop\"><td>stop</td><td>void</td><td>t.stop()</td>"
                      "<td>min 2, no limit</td><td><span class=\"source\">c.cc:6</span></td></tr>\n"),
            std::string::npos);
  // The details cell joins what the field has with commas. The row for "beta" below shows that a
  // default count and an absent table are left out instead of being shown as empty.
  EXPECT_NE(page.find("<tr id=\"field-zeta\"><td>zeta</td><td>TypeS32</td>"
                      "<td>m_zeta, 4 elements, table &amp;zetaTable</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr id=\"field-beta\"><td>beta</td><td>TypeS32</td><td>m_beta</td>"),
            std::string::npos);
}

// The value of `row` in `entry` as a page shows it: the text, or the count's
// digits.
template <typename Entry>
std::string fieldValueText(const Entry& entry, const RecordField<Entry>& row) {
  // A row refers to its member either through `text` or through `count`; when `text` is null,
  // `count` has to be set, because it is used without a further test.
  return row.text != nullptr ? entry.*row.text : std::to_string(entry.*row.count);
}

// Each field whose row says the site shows it stands on its record's page,
// every value told apart from the others.
template <typename Entry>
void expectShownFields(const std::string& page, const Entry& entry) {
  // Goes by the table of record fields, so a field newly marked for the site is checked here
  // without a change to this function.
  for (const RecordField<Entry>& row : recordFields<Entry>()) {
    if (row.site) {
      EXPECT_NE(page.find(fieldValueText(entry, row)), std::string::npos) << row.member;
    }
  }
}

TEST(SiteWriter, ShowsEveryFieldItsRowMarks) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"a.cc"};
  auto function = makeFunction("fnName", "fnReturn", "fnUsage");
  // The numbers here and below, 31, 37, 43, 53 and 59, all differ, so one count cannot be found in
  // the place of another.
  function->minArgs = 31;
  function->maxArgs = 37;
  // The reference is taken before the move. Moving a unique_ptr hands over ownership and leaves
  // the entry where it is, so the reference still holds after the append.
  const FunctionEntry& shownFunction = *function;
  catalogue.functions.append(std::move(function));
  auto variable = makeVariable("$varName", "$varName", "varType", "varInternal");
  const VariableEntry& shownVariable = *variable;
  catalogue.variables.append(std::move(variable));
  auto widget = makeObject("Widget");
  widget->appendField(makeField("fieldName", "fieldType", "fieldInternal", "43", "fieldTable"));
  widget->appendMethod(makeMethod("methodName", "methodReturn", 53, 59, "methodUsage"));
  const ObjectEntry& shownWidget = *widget;
  catalogue.objects.append(std::move(widget));

  WrittenSite site(catalogue);
  // An entry is looked for on the page of its own kind; the members of Widget are looked for on
  // the class's page and not in a listing.
  expectShownFields(site.files["functions.html"], shownFunction);
  expectShownFields(site.files["variables.html"], shownVariable);
  expectShownFields(site.files["object-Widget.html"], *shownWidget.fields.head());
  expectShownFields(site.files["object-Widget.html"], *shownWidget.methods.head());
}

TEST(SiteWriter, AClassOfTwoThousandMembersTakesAtMostHalfAMegabyte) {
  // Shown as cards, such a page took about 1 MB.
  Catalogue catalogue;
  RunSettings settings;
  fillLargeClass(catalogue, settings);
  WrittenSite site(catalogue, false, settings);
  const std::string& page = site.files["object-SpinObject12.html"];
  // 500,000 bytes for 2,000 rows leaves at most 250 bytes a row, with the head and the navigation
  // of the page counted in.
  EXPECT_LE(page.size(), 500000u);
  EXPECT_EQ(countOf(page, "<tr id=\"field-"), 1000u);
  EXPECT_EQ(countOf(page, "<tr id=\"method-"), 1000u);
  // The members were appended from 1999 down to 1000, so a first row of 1000 and a last row of
  // 1999 show that both tables were sorted.
  EXPECT_EQ(rowIds(page, "field-").front(), "field-getSpin1000");
  EXPECT_EQ(rowIds(page, "method-").back(), "method-setOrbit1999");
}

TEST(SiteWriter, TheSiteTitleIsShownEscapedInEveryPagesHeaderAndTitle) {
  // Without a title the site falls back on its default one. The second title holds each of the
  // four characters that HTML text has to escape.
  const std::pair<std::string, std::string> cases[] = {
      {"", "Halcyne console reference"},
      {"Engine <5> & \"Co\"", "Engine &lt;5&gt; &amp; &quot;Co&quot;"},
  };
  for (const auto& [title, shown] : cases) {
    Catalogue catalogue;
    RunSettings settings;
    fillSmallCatalogue(catalogue);
    settings.siteTitle = title;
    WrittenSite site(catalogue, false, settings);
    const SiteFiles pages = htmlPagesOf(site.files);
    for (const auto& [name, bytes] : pages) {
      SCOPED_TRACE(name);
      // The leading " - " ties the match to the end of the page's own title, which comes before
      // the site's.
      EXPECT_NE(bytes.find(" - " + shown + "</title>"), std::string::npos);
      EXPECT_NE(bytes.find("<a class=\"brand\" href=\"index.html\">" + shown + "</a>"), std::string::npos);
    }
    // Keeps the loop above from passing on an empty set of pages.
    EXPECT_GE(pages.size(), 10u);
    EXPECT_NE(site.files["index.html"].find("<h1>" + shown + "</h1>"), std::string::npos);
  }
}

TEST(SiteWriter, ALongSiteTitleIsShownWholeAndNoPageHoldsTheScanRoot) {
  Catalogue catalogue;
  RunSettings settings;
  fillSmallCatalogue(catalogue);
  settings.siteTitle = "Halcyne Engine 2.7.1 console reference";
  // An absolute path from the machine of the run, which must not get into the output.
  catalogue.scanRoot = "/home/someone/engine";
  WrittenSite first(catalogue, false, settings);
  const std::string& overview = first.files["index.html"];
  EXPECT_NE(overview.find("<title>Overview - Halcyne Engine 2.7.1 console reference</title>"),
            std::string::npos);
  EXPECT_NE(overview.find(">Halcyne Engine 2.7.1 console reference</a>"), std::string::npos);
  // Looks through all files of the site, so the scripts and the list of files are covered as well
  // as the pages.
  for (const auto& [name, bytes] : first.files) {
    EXPECT_EQ(bytes.find("/home/someone"), std::string::npos) << name;
  }
  // The same catalogue gives the same bytes.
  WrittenSite second(catalogue, false, settings);
  EXPECT_EQ(first.files, second.files);
}

// Code, origin, place and message are what the tests vary; the second member is "x" in every
// diagnostic made here.
Diagnostic diagnosticOf(DiagnosticCode code, DiagnosticOrigin origin, const std::string& file, uint32_t line,
                        const std::string& message) {
  Diagnostic diagnostic{code, "x", message, origin, file, line};
  return diagnostic;
}

TEST(SiteWriter, TheProblemsPageListsTheDiagnosticsByCodeWithWhereAndMessage) {
  Catalogue catalogue;
  RunSettings settings;
  fillSmallCatalogue(catalogue);
  settings.sourceLink = "https://example.org/src/{file}#L{line}";
  // The codes are given out of page order, and the two of one code are apart, so the page has to
  // group them.
  catalogue.diagnostics = {
      diagnosticOf(DiagnosticCode::UnknownOwner, DiagnosticOrigin::SourceTree, "game/a b.cc", 9,
                   "field 'ghost' names no class <Missing>"),
      diagnosticOf(DiagnosticCode::UnknownKey, DiagnosticOrigin::ConfigFile, "/home/u/conf/tomewright.cfg", 3,
                   "unknown key 'Foo'; the line is ignored"),
      diagnosticOf(DiagnosticCode::UnknownOwner, DiagnosticOrigin::SourceTree, "game/c.cc", 0, "second"),
      diagnosticOf(DiagnosticCode::IgnoredArgument, DiagnosticOrigin::None, "", 0, "the first argument"),
  };
  WrittenSite site(catalogue, false, settings);
  ASSERT_EQ(site.files.count("problems.html"), 1u);
  const std::string& page = site.files["problems.html"];
  EXPECT_NE(page.find("<title>Problems - Halcyne console reference</title>"), std::string::npos);
  // The heading's count covers all codes together; each section below gives its own.
  EXPECT_NE(page.find("<h1>Problems</h1>\n<p>4 problems the run noted, by code"), std::string::npos);
  // The codes in their fixed order, each with its count.
  const std::size_t ignored =
      page.find("<h2 id=\"code-ignored-argument\"><code>ignored-argument</code> (1)</h2>");
  const std::size_t unknownKey = page.find("<h2 id=\"code-unknown-key\"><code>unknown-key</code> (1)</h2>");
  const std::size_t owner = page.find("<h2 id=\"code-unknown-owner\"><code>unknown-owner</code> (2)</h2>");
  // A position of npos would satisfy the comparison with `owner`, so `owner` is checked by itself
  // at the end.
  EXPECT_NE(ignored, std::string::npos);
  EXPECT_LT(ignored, unknownKey);
  EXPECT_LT(unknownKey, owner);
  EXPECT_NE(owner, std::string::npos);
  // A place in the source tree becomes a link: the space in the path is encoded in the href and
  // kept in the text. The message is escaped like any other source text.
  EXPECT_NE(
      page.find("<tr><td><a class=\"source\" href=\"https://example.org/src/game/a%20b.cc#L9\">game/a b.cc:9"
                "</a></td><td>field 'ghost' names no class &lt;Missing&gt;</td></tr>\n"),
      std::string::npos);
  // A place in a configuration file is reduced to the file's name and gets no link, since the
  // template leads to source files only.
  EXPECT_NE(
      page.find("<tr><td><span class=\"source\">tomewright.cfg:3</span></td><td>unknown key 'Foo'; the line "
                "is ignored</td></tr>\n"),
      std::string::npos);
  // A diagnostic with no file is put down to the run as a whole.
  EXPECT_NE(page.find("<tr><td>the run</td><td>the first argument</td></tr>\n"), std::string::npos);
  // Within one code the diagnostics keep the order in which they were noted.
  EXPECT_LT(page.find("game/a b.cc:9"), page.find(">second<"));
  // The directories of the configuration file must not show on the page.
  EXPECT_EQ(page.find("/home/u"), std::string::npos);
  EXPECT_NE(site.files["index.html"].find("<p>The run noted <a href=\"problems.html\">4 problems</a>.</p>"),
            std::string::npos);
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});

  // With no diagnostics there is no problems page, and the overview does not mention one.
  Catalogue quiet;
  fillSmallCatalogue(quiet);
  WrittenSite clean(quiet);
  EXPECT_EQ(clean.files.count("problems.html"), 0u);
  EXPECT_EQ(clean.files["index.html"].find("problems.html"), std::string::npos);
}

// Writes the site of `catalogue` in `directory`, where an earlier run may
// have left one.
bool writeSiteIn(const ScopedTempDir& directory, const Catalogue& catalogue) {
  RunSettings settings;
  // Unlike WrittenSite, this takes the directory from the caller, so two runs can write to the
  // same place and the second one meets the files of the first.
  CurrentDirectoryGuard guard;
  EXPECT_TRUE(changeDirectory(directory.path()).ok());
  page_test::ConsoleCapture capture;
  return writeSite(catalogue, settings);
}

void addClass(Catalogue& catalogue, const std::string& name) {
  auto object = makeObject(name);
  object->source = sourceAt(0, 1);
  catalogue.objects.append(std::move(object));
}

TEST(SiteWriter, TheNextRunRemovesThePagesItNoLongerWritesAndNothingElse) {
  ScopedTempDir scratch;
  Catalogue before;
  before.sourceFiles = {"a.cc"};
  addLocatedFunction(before, "spin", 1);
  addClass(before, "Widget");
  ASSERT_TRUE(writeSiteIn(scratch, before));
  // The list names every file of the site but itself, one per line.
  const std::string list = readFile(scratch / "site/.files");
  ASSERT_FALSE(list.empty());
  // The loop below steps past a newline after each name, so it relies on the last name ending in
  // one too.
  EXPECT_EQ(list.back(), '\n');
  std::set<std::string> listed;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\n', start);
    listed.insert(list.substr(start, end - start));
    start = end + 1;
  }
  std::set<std::string> present;
  for (const auto& [name, bytes] : site_check::readSite(scratch / "site")) {
    present.insert(name);
  }
  // The list does not name itself, though it is read back with the other files.
  present.erase(".files");
  EXPECT_EQ(listed, present);
  EXPECT_EQ(listed.count("object-Widget.html"), 1u);

  // Written between the runs and so in no list: this is what the second run has to leave alone.
  writeFile(scratch / "site/notes.txt", "the reader's own file");
  Catalogue after;
  after.sourceFiles = {"a.cc"};
  addLocatedFunction(after, "spin", 1);
  // The second catalogue has "Gadget" in place of "Widget", so the first run's list names one
  // class page that this run does not write.
  addClass(after, "Gadget");
  ASSERT_TRUE(writeSiteIn(scratch, after));
  EXPECT_FALSE(fileExists(scratch / "site/object-Widget.html"));
  EXPECT_TRUE(fileExists(scratch / "site/object-Gadget.html"));
  EXPECT_TRUE(fileExists(scratch / "site/notes.txt"));
  // The new list has to drop the removed page; it records this run's files and does not add to the
  // old ones.
  EXPECT_EQ(readFile(scratch / "site/.files").find("object-Widget.html"), std::string::npos);
  EXPECT_EQ(site_check::brokenLinks(site_check::readSite(scratch / "site")), std::vector<std::string>{});
}

TEST(SiteWriter, NothingIsRemovedWithoutAReadableListNorOutsideTheSiteNorADirectoryNorThroughALink) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test, so on Windows none of the cases below is run, not even those
  // without links.
  GTEST_SKIP() << "symbolic links need rights that a Windows test run seldom has";
#endif
  namespace fs = std::filesystem;
  Catalogue catalogue;
  catalogue.sourceFiles = {"a.cc"};
  addLocatedFunction(catalogue, "spin", 1);

  // No list: a page that looks stale stays.
  ScopedTempDir unlisted;
  fs::create_directories(unlisted / "site");
  writeFile(unlisted / "site/old.html", "old");
  // A directory without a list is no error: the run succeeds and removes nothing.
  ASSERT_TRUE(writeSiteIn(unlisted, catalogue));
  EXPECT_TRUE(fileExists(unlisted / "site/old.html"));

  // A list that cannot be read: nothing goes, and the new list cannot be
  // written in its place.
  ScopedTempDir unreadable;
  // A directory under the list's name can be neither read nor replaced as a file. This also holds
  // for a user whom file permissions do not stop.
  fs::create_directories(unreadable / "site/.files");
  writeFile(unreadable / "site/old.html", "old");
  EXPECT_FALSE(writeSiteIn(unreadable, catalogue));
  EXPECT_TRUE(fileExists(unreadable / "site/old.html"));

  // Names that lead outside, a directory, and links to a file and to a
  // directory elsewhere: only the links themselves and the plain stale
  // file go.
  ScopedTempDir scratch;
  fs::create_directories(scratch / "site/olddir.html");
  // Puts something in the directory, so that removing it with its contents would show.
  writeFile(scratch / "site/olddir.html/inside.html", "inside");
  writeFile(scratch / "x", "beside the site");
  writeFile(scratch / "outside.html", "elsewhere");
  fs::create_directories(scratch / "outdir");
  writeFile(scratch / "outdir/kept.html", "kept");
  fs::create_symlink(scratch / "outside.html", scratch / "site/link.html");
  fs::create_directory_symlink(scratch / "outdir", scratch / "site/dirlink.html");
  // This link is not itself in the list; only a path that passes through it is. The link has to
  // stay, and so does the file behind it.
  fs::create_directory_symlink(scratch / "outdir", scratch / "site/through");
  writeFile(scratch / "site/old.html", "old");
  // One name for each case: a parent path, an absolute path, a directory, a link to a file, a link
  // to a directory, a file reached through a link, and last a plain stale page that should go.
  writeFile(
      scratch / "site/.files",
      "../x\n" + (scratch / "x") + "\nolddir.html\nlink.html\ndirlink.html\nthrough/kept.html\nold.html\n");
  // Names that are passed over do not make the run fail.
  ASSERT_TRUE(writeSiteIn(scratch, catalogue));
  EXPECT_EQ(readFile(scratch / "x"), "beside the site");
  EXPECT_EQ(readFile(scratch / "site/olddir.html/inside.html"), "inside");
  EXPECT_EQ(readFile(scratch / "outside.html"), "elsewhere");
  EXPECT_EQ(readFile(scratch / "outdir/kept.html"), "kept");
  // symlink_status looks at the link and not at its target, so this shows that the link itself is
  // gone; the reads above show that its target is not.
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / "site/link.html")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / "site/dirlink.html")));
  EXPECT_TRUE(fs::is_symlink(scratch / "site/through"));
  EXPECT_FALSE(fileExists(scratch / "site/old.html"));
}

// Details as a newer form gives them: its keyword, parameters ("TYPE NAME"
// or "TYPE NAME = DEFAULT" pieces; none given: a variadic form) and doc.
std::unique_ptr<EntryDetails> newerDetails(std::string_view form, std::vector<Parameter> parameters,
                                           bool hasParameters, std::string doc) {
  // The callers pass string literals as `form`, which last for the whole run.
  auto details = std::make_unique<EntryDetails>();
  details->form = form;
  details->parameters = std::move(parameters);
  details->hasParameters = hasParameters;
  details->doc = std::move(doc);
  return details;
}

Parameter param(std::string type, std::string name, std::string defaultValue = "") {
  Parameter p;
  p.type = std::move(type);
  p.name = std::move(name);
  // Has to come before the next line, since a string that was moved from has no certain value. An
  // empty default counts as none, so a parameter whose default is the empty text cannot be made
  // here.
  p.hasDefault = !defaultValue.empty();
  p.defaultValue = std::move(defaultValue);
  return p;
}

// A catalogue as the newer forms make it: a function with a tagged doc, a
// class with a description, a method and a callback, a static class with a
// static method, and a global callback.
void fillNewerFormsCatalogue(Catalogue& catalogue) {
  catalogue.sourceFiles = {"engine/widget.cpp"};
  auto count = makeFunction("getCount", "S32", "Counts widgets.");
  count->minArgs = 1;
  count->maxArgs = 2;
  count->source = sourceAt(0, 10);
  // The doc has one of each tag that the test looks for, with a parameter that is not in the
  // signature and a "see" list of which only the first name can be found.
  count->details = newerDetails(
      "DefineEngineFunction", {param("S32", "index", "0")}, true,
      "@brief Counts widgets.\n\nCounts every widget\nfrom <index> on.\n@param index where to start\n"
      "@param bogus not one of them\n@return the count\n@see Widget::spin, nothing\n@ingroup Widgets\n"
      "@tsexample\n%n = getCount(1 < 2);\n@endtsexample\n@deprecated soon");
  catalogue.functions.append(std::move(count));

  auto widget = makeObject("Widget");
  widget->source = sourceAt(0, 20);
  // The class gets a doc but no form and no parameters: its details serve as a description only.
  widget->details = std::make_unique<EntryDetails>();
  widget->details->doc = "@brief A thing that spins.\n@internal";
  auto spin = makeMethod("spin", "void", 2, 2, "", "Widget");
  spin->source = sourceAt(0, 21);
  // An empty list with hasParameters set means a form that takes no arguments, which is shown as
  // "()". The "see" names the callback without its class.
  spin->details = newerDetails("DefineEngineMethod", {}, true, "Turns it.\n@see onSpun");
  widget->appendMethod(std::move(spin));
  auto spun = std::make_unique<CallbackEntry>();
  spun->name = "onSpun";
  spun->owner = "Widget";
  spun->returnType = "void";
  spun->source = sourceAt(0, 22);
  spun->details = newerDetails("IMPLEMENT_CALLBACK", {param("S32", "turns")}, true,
                               "Called after a spin.\n@ingroup Widgets");
  widget->appendCallback(std::move(spun));
  catalogue.objects.append(std::move(widget));

  auto math = makeObject("Math", ObjectKind::STATIC);
  math->source = sourceAt(0, 30);
  auto abs = makeMethod("abs", "F32", 2, 2, "", "Math");
  abs->source = sourceAt(0, 31);
  abs->details = newerDetails("DefineEngineStaticMethod", {param("F32", "x")}, true, "");
  abs->details->isStatic = true;
  math->appendMethod(std::move(abs));
  catalogue.objects.append(std::move(math));

  auto start = std::make_unique<CallbackEntry>();
  // No owner is set, which fits a global callback; "lost" below has an owner that is no class of
  // this catalogue.
  start->name = "onStart";
  start->returnType = "void";
  start->source = sourceAt(0, 40);
  start->details = newerDetails("IMPLEMENT_GLOBAL_CALLBACK", {}, true, "@brief The game starts.");
  catalogue.globalCallbacks.append(std::move(start));

  auto lost = std::make_unique<CallbackEntry>();
  lost->name = "onLost";
  lost->owner = "Ghost";
  lost->returnType = "bool";
  lost->source = sourceAt(0, 50);
  catalogue.unattachedCallbacks.append(std::move(lost));
}

bool holds(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(SiteWriter, NewerFormsShowSignaturesDocsCallbacksGroupsAndStaticClasses) {
  Catalogue catalogue;
  fillNewerFormsCatalogue(catalogue);
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});

  const std::string& functions = site.files["functions.html"];
  // The signature is put together from the return type, the name and the parameters, with a
  // default after "=".
  EXPECT_TRUE(holds(functions, "<p class=\"signature\"><code>S32 getCount(S32 index = 0)</code></p>"));
  // The brief becomes the summary and the text after it a paragraph of its own, which keeps its
  // line break; "<index>" is escaped.
  EXPECT_TRUE(holds(functions,
                    "<p class=\"doc-summary\">Counts widgets.</p>\n<p>Counts every widget\nfrom "
                    "&lt;index&gt; on.</p>\n"));
  // A documented parameter that the form does not have is still listed and marked as such, so the
  // text is not lost.
  EXPECT_TRUE(
      holds(functions,
            "<table class=\"doc-params\">\n<thead><tr><th scope=\"col\">Parameter</th>"
            "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n"
            "<tr><th scope=\"row\"><code>index</code></th><td>where to start</td></tr>\n"
            "<tr><th scope=\"row\"><code>bogus</code> <span class=\"badge\">not in the signature</span>"
            "</th><td>not one of them</td></tr>\n</tbody>\n</table>\n"));
  EXPECT_TRUE(holds(functions, "<div><dt>Returns</dt><dd>the count</dd></div>\n"));
  // The name that is found becomes a link; "nothing" stays as plain text in the same list.
  EXPECT_TRUE(holds(functions,
                    "<div><dt>See also</dt><dd><a href=\"object-Widget.html#method-spin\">"
                    "<code>Widget::spin</code></a>, nothing</dd></div>\n"));
  EXPECT_TRUE(holds(functions, "<div><dt>Group</dt><dd><a href=\"groups.html#group-Widgets\">Widgets</a>"));
  // The example keeps its own block and is escaped too, so "<" in the script shows as written.
  EXPECT_TRUE(holds(functions, "<pre class=\"doc-example\"><code>%n = getCount(1 &lt; 2);</code></pre>\n"));
  EXPECT_TRUE(holds(functions, "<div><dt>deprecated</dt><dd>soon</dd></div>\n"));
  // The details row spans the function table's five columns, under the entry's own row.
  EXPECT_TRUE(holds(functions, "</tr>\n<tr class=\"details\"><td colspan=\"5\"><p class=\"signature\">"));

  const std::string& widget = site.files["object-Widget.html"];
  const std::size_t description = widget.find("<p class=\"doc-summary\">A thing that spins.</p>");
  EXPECT_NE(description, std::string::npos);
  // The description comes ahead of the class's table of facts.
  EXPECT_LT(description, widget.find("<dl class=\"facts\">"));
  EXPECT_TRUE(holds(widget, "<p class=\"badges\"><span class=\"badge\">internal</span></p>"));
  EXPECT_TRUE(holds(widget, "<h2 id=\"callbacks\">Callbacks</h2>"));
  EXPECT_TRUE(holds(widget, "<tr id=\"callback-onSpun\"><td>onSpun</td><td>void</td>"));
  EXPECT_TRUE(holds(widget, "<p class=\"signature\"><code>void onSpun(S32 turns)</code></p>"));
  EXPECT_TRUE(holds(widget, "<p class=\"signature\"><code>void spin()</code></p>"));
  // A bare name is looked for among the class's own members first.
  EXPECT_TRUE(holds(widget, "<a href=\"object-Widget.html#callback-onSpun\"><code>onSpun</code></a>"));

  const std::string& math = site.files["object-Math.html"];
  EXPECT_TRUE(holds(math, "<dt>Object type</dt><dd>STATIC</dd>"));
  EXPECT_TRUE(holds(math, "<p class=\"signature\"><code>static F32 abs(F32 x)</code></p>"));
  EXPECT_TRUE(holds(site.files["objects.html"], "<td>STATIC</td>"));

  const std::string& callbacks = site.files["callbacks.html"];
  EXPECT_TRUE(holds(callbacks, "<tr id=\"c-onStart\"><th scope=\"row\"><code>onStart</code></th>"));
  EXPECT_TRUE(holds(callbacks, "<p class=\"signature\"><code>void onStart()</code></p>"));

  const std::string& groups = site.files["groups.html"];
  EXPECT_TRUE(holds(groups, "<h2 id=\"group-Widgets\"><code>Widgets</code></h2>"));
  // A group's rows link to the entries on their own pages, and a class's member carries its
  // class's name.
  EXPECT_LT(
      groups.find("<a href=\"functions.html#f-getCount\"><code>getCount</code></a></th><td>function</td>"),
      groups.find("<a href=\"object-Widget.html#callback-onSpun\"><code>Widget::onSpun</code></a></th>"
                  "<td>callback</td>"));

  const std::string& overview = site.files["index.html"];
  // Only onStart is counted: onSpun belongs to Widget, and onLost is counted under the unattached
  // members.
  EXPECT_TRUE(holds(overview, "<a href=\"callbacks.html\">Script callbacks</a></th><td>1</td>"));
  EXPECT_TRUE(holds(overview, "<a href=\"groups.html\">1 group</a>"));

  std::string error;
  std::set<std::string> callbackRecords;
  std::set<std::string> summaries;
  for (const IndexRecord& record : site_check::readIndex(site.files, error)) {
    // Kind 7 marks a callback, whichever of the three pages its record leads to.
    if (record.kind == 7) {
      callbackRecords.insert(record.page + "#" + record.id + " " + record.qualified);
    }
    if (!record.summary.empty()) {
      summaries.insert(record.name + ": " + record.summary);
    }
  }
  // Math, abs and onLost have no doc text and so no summary. The set is in byte order, which puts
  // the capital "Widget" first.
  EXPECT_EQ(summaries, (std::set<std::string>{"Widget: A thing that spins.", "getCount: Counts widgets.",
                                              "onSpun: Called after a spin.", "onStart: The game starts.",
                                              "spin: Turns it."}));
  EXPECT_EQ(error, "");
  // The global callback has no qualified name, so its line ends in the blank that joins the two
  // parts.
  EXPECT_EQ(callbackRecords, (std::set<std::string>{"callbacks.html#c-onStart ",
                                                    "object-Widget.html#callback-onSpun Widget::onSpun",
                                                    "unattached.html#callback-Ghost--onLost Ghost::onLost"}));
  // A callback of a class declared nowhere is listed under its owner.
  EXPECT_TRUE(
      holds(site.files["unattached.html"], "<tr id=\"callback-Ghost--onLost\"><td>onLost</td><td>bool</td>"));
  EXPECT_TRUE(holds(overview, "<a href=\"unattached.html\">Unattached members</a></th><td>1</td>"));
}

// Uses the same default settings as the test before it, so it is the records of the catalogue that
// bring in the callbacks and groups pages.
TEST(SiteWriter, WithoutNewerFormsRecordsNoDetailsCallbacksOrGroupsAppear) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  EXPECT_EQ(site.files.count("callbacks.html"), 0u);
  EXPECT_EQ(site.files.count("groups.html"), 0u);
  // Runs over every file and not just the pages, so a leftover in the index script would show as
  // well.
  for (const auto& [name, bytes] : site.files) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(holds(bytes, "class=\"details\""));
    EXPECT_FALSE(holds(bytes, "Callbacks"));
    EXPECT_FALSE(holds(bytes, "class=\"doc"));
  }
}

// The text between `from` and the first `to` after it, or an empty text
// when `from` is not there.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) {
    return "";
  }
  // Looks for `to` only after the whole of `from`. With "<tr id=" as the end of a row that itself
  // begins with "<tr id=", a search from `start` would end at once.
  const std::size_t end = text.find(to, start + from.size());
  // The result begins with `from` and stops short of `to`; when `to` does not follow, it runs to
  // the end of the text.
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The documented forms' records: a signature of the return type, the name
// and the argument list as written, static before a static method's; a
// classic record's doc in place of its blank-stripped usage; the function
// groups on the Groups page, listed at its top, with their descriptions and
// members, one place for a group that a doc names too; constants marked on
// the variables listing and in the search index.
TEST(SiteWriter, DocumentedFormsShowTheirSignaturesDocsFunctionGroupsAndConstants) {
  Catalogue catalogue;
  RunSettings settings;
  fillDocumentedFormsCatalogue(catalogue, settings);
  // A group that nothing joins. It has to get its section all the same, with a line that says it
  // has no entries.
  catalogue.functionGroups.push_back(FunctionGroup{"Empty", "", sourceAt(0, 30)});
  // The usage is the form with its blanks stripped, "()Counts.", while the doc below keeps them;
  // the summary checked at the end shows which of the two was used.
  auto count = makeFunction("countAll", "S32", "\"()Counts.\"");
  count->source = sourceAt(0, 40);
  // Names a group that is also declared as a function group, so the two have to end up in one
  // section.
  count->details = docDetails("() Counts.\n@ingroup Console");
  catalogue.functions.append(std::move(count));
  WrittenSite site(catalogue, false, settings);
  ASSERT_TRUE(site.ok);
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});

  const std::string& functions = site.files["functions.html"];
  // The argument list is shown as it stands in the source, with its odd blanks and brackets, and
  // is not put together from parsed parameters.
  EXPECT_TRUE(holds(
      functions, "<p class=\"signature\"><code>ConsoleString echoAll( funcName, [args ... ]?)</code></p>"));
  EXPECT_TRUE(holds(functions, "<p class=\"signature\"><code>ConsoleVoid listAll()</code></p>"));
  // Cuts out the one row and its details, so that the checks that something is absent are not
  // upset by other functions.
  const std::string popup = between(functions, "<tr id=\"f-addPopup\">", "<tr id=");
  EXPECT_TRUE(holds(popup,
                    "<td><code>void</code></td><td><code>(string name, int idNum, int scheme=0) Adds a "
                    "new popup menu control</code></td>"))
      << popup;
  EXPECT_TRUE(holds(popup, "<tr class=\"details\"><td colspan=\"5\">")) << popup;
  // The blank-stripped usage must not show anywhere in the entry once the doc has taken its place.
  EXPECT_FALSE(holds(popup, "Addsanewpopupmenucontrol")) << popup;
  // A classic record gets its doc but no signature line.
  EXPECT_FALSE(holds(popup, "class=\"signature\"")) << popup;

  const std::string& scene = site.files["object-SceneObject.html"];
  EXPECT_TRUE(holds(scene, "<p class=\"signature\"><code>ConsoleVoid addToScene(Scene scene)</code></p>"));
  EXPECT_TRUE(holds(scene, "<p class=\"signature\"><code>static ConsoleString create()</code></p>"));
  EXPECT_TRUE(holds(scene,
                    "<tr id=\"method-getPosition\"><td>getPosition</td><td>const char*</td>"
                    "<td>() The position of the object.</td>"));

  const std::string& variables = site.files["variables.html"];
  EXPECT_TRUE(holds(variables,
                    "<tr id=\"v--24Pi\"><th scope=\"row\"><code>$Pi</code> <span class=\"badge\">"
                    "constant</span></th>"));
  EXPECT_TRUE(holds(variables,
                    "<th scope=\"row\"><code>$TypeMasks::StaticObjectType</code> "
                    "<span class=\"badge\">constant</span></th>"));
  // In the two rows above the badge follows the name; here the cell closes right after it, so a
  // plain variable is not marked.
  EXPECT_TRUE(holds(variables, "<tr id=\"v--24rate\"><th scope=\"row\"><code>$rate</code></th>"));
  EXPECT_EQ(countOf(variables, "<span class=\"badge\">constant</span>"), 2u);

  const std::string& groups = site.files["groups.html"];
  // The links at the top are in name order, though "Empty" was the last group added to the
  // catalogue.
  EXPECT_TRUE(holds(groups,
                    "<p>3 groups that the documentation puts entries into.</p>\n"
                    "<nav aria-label=\"Groups on this page\"><ul>\n"
                    "<li><a href=\"#group-Console\"><code>Console</code></a></li>\n"
                    "<li><a href=\"#group-Empty\"><code>Empty</code></a></li>\n"
                    "<li><a href=\"#group-Popups\"><code>Popups</code></a></li>\n"
                    "</ul></nav>\n<section aria-labelledby=\"group-Console\">"))
      << groups;
  // The group that is both declared and named in a doc has one heading.
  EXPECT_EQ(countOf(groups, "<h2 id=\"group-Console\">"), 1u);
  const std::string console = between(groups, "<h2 id=\"group-Console\">", "</section>");
  EXPECT_TRUE(holds(console, "Functions of the console.")) << console;
  // The description's see-also links the function; the member table links it again.
  EXPECT_EQ(countOf(console, "href=\"functions.html#f-echoAll\""), 2u) << console;
  // The facts give the place where the group is declared, which a group known from docs alone
  // would not have.
  EXPECT_TRUE(holds(console,
                    "<dl class=\"facts\">\n<div><dt>Source</dt><dd><span class=\"source\">"
                    "engine/console.cc:10</span></dd></div>\n</dl>\n"))
      << console;
  // countAll came in through its doc and the other two through the declared group; all three are
  // sorted together by name.
  EXPECT_TRUE(holds(console,
                    "<tbody>\n"
                    "<tr><th scope=\"row\"><a href=\"functions.html#f-countAll\"><code>countAll</code></a>"
                    "</th><td>function</td></tr>\n"
                    "<tr><th scope=\"row\"><a href=\"functions.html#f-echoAll\"><code>echoAll</code></a>"
                    "</th><td>function</td></tr>\n"
                    "<tr><th scope=\"row\"><a href=\"functions.html#f-listAll\"><code>listAll</code></a>"
                    "</th><td>function</td></tr>\n</tbody>"))
      << console;
  const std::string popups = between(groups, "<h2 id=\"group-Popups\">", "</section>");
  // A group without a description has no doc block, and its source is still given.
  EXPECT_FALSE(holds(popups, "class=\"doc\"")) << popups;
  EXPECT_TRUE(holds(popups, "engine/popups.cc:1</span>")) << popups;
  EXPECT_TRUE(holds(popups, "<a href=\"functions.html#f-addPopup\"><code>addPopup</code></a>")) << popups;
  EXPECT_TRUE(holds(between(groups, "<h2 id=\"group-Empty\">", "</section>"), "<p>No entries.</p>\n"));
  EXPECT_TRUE(holds(site.files["index.html"], "<a href=\"groups.html\">3 groups</a>"));

  std::string error;
  std::set<std::string> marked;
  std::set<std::string> summaries;
  for (const IndexRecord& record : site_check::readIndex(site.files, error)) {
    // The mark goes into the index as well, so a search result can tell a constant from a
    // variable.
    if (!record.mark.empty()) {
      marked.insert(record.name + ": " + record.mark);
    }
    if (!record.summary.empty()) {
      summaries.insert(record.name + ": " + record.summary);
    }
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(marked, (std::set<std::string>{"$Pi: constant", "$TypeMasks::StaticObjectType: constant"}));
  // echoAll and $Pi give the text of their docs, and the classic records give their doc with its
  // blanks. Records without a doc, such as listAll, add no summary.
  EXPECT_EQ(summaries, (std::set<std::string>{
                           "$Pi: The ratio of a circle's circumference to its diameter.",
                           "addPopup: (string name, int idNum, int scheme=0) Adds a new popup menu control",
                           "addToScene: Adds the object to a scene.", "countAll: () Counts.",
                           "echoAll: Echoes its arguments.", "getPosition: () The position of the object."}));
}

}  // namespace
