// The reference site written from catalogues built by hand: every record
// found through the index at its place, with its source line; duplicates,
// hostile text, pages cut at the limit, and files that cannot be written.
#include "html/site_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "tests/support/catalogue_builders.h"
#include "tests/support/page_test_support.h"
#include "tests/support/site_check.h"
#include "tests/support/test_util.h"

namespace {

using site_check::IndexRecord;
using site_check::SiteFiles;

// Call this while the unique_ptr still owns the entry: it writes the source place through the
// pointer, which is null once the entry has been moved into the catalogue.
template <typename Entry>
Entry* located(std::unique_ptr<Entry>& entry, uint32_t file, uint32_t line) {
  entry->source = sourceAt(file, line);
  return entry.get();
}

// Writes the site of `catalogue` in a scratch directory and reads it back.
struct WrittenSite {
  // writeSite is given no directory, so the change to the scratch path is what puts its output
  // under scratch / "site". The members are initialised before this body runs, so scratch already
  // exists here.
  explicit WrittenSite(const Catalogue& catalogue, bool blockDirectory = false) {
    CurrentDirectoryGuard guard;
    EXPECT_TRUE(changeDirectory(scratch.path()).ok());
    if (blockDirectory) {
      // A plain file takes the name of the output directory, so no page can be created under it.
      writeFile(scratch / "site", "a file where the directory should be");
    }
    page_test::ConsoleCapture capture;
    ok = writeSite(catalogue);
    // The capture ends with the constructor, so its text is kept in a member for the tests to
    // read.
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

// Places the function in source file 0, so the catalogue must list at least one source file.
// Calling it twice with one name makes duplicates that differ only in their line.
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
  // sourceAt refers to these paths by position, 0 and 1. The second has spaces and a two-byte
  // UTF-8 letter, which a source link must percent-encode but the visible text must not.
  catalogue.sourceFiles = {"console/main.cc", "game/dir with space/caf\xC3\xA9.cc"};
  addLocatedFunction(catalogue, "spin", 10, "spin(a<b)");
  addLocatedFunction(catalogue, "dup", 20);
  addLocatedFunction(catalogue, "dup", 30);
  // Differs from the two before it only in case, so it is a separate name and not a third
  // duplicate: its id is f-Dup, without a number.
  addLocatedFunction(catalogue, "Dup", 40);
  // The name already holds an entity, so a writer that left its ampersand alone would show a
  // different name.
  addLocatedFunction(catalogue, "<b>&amp;", 50);
  // A lone E9 byte is not valid UTF-8. Pages and index show U+FFFD in its place, while the id
  // keeps the byte as f-caf-E9.
  addLocatedFunction(catalogue, "caf\xE9", 60);

  auto widget = makeObject("Widget", ObjectKind::NETOBJECT);
  widget->source = sourceAt(1, 1);
  auto speed = makeField("speed", "TypeF32", "mSpeed");
  located(speed, 1, 2);
  widget->appendField(std::move(speed));
  for (uint32_t line : {3u, 4u}) {
    auto reset = makeMethod("reset", "void", 2, 2, "obj.reset()");
    located(reset, 1, line);
    widget->appendMethod(std::move(reset));
  }
  catalogue.objects.append(std::move(widget));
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

  // The last argument is the owner. No object or datablock in this catalogue is called Missing or
  // Other, so these members go into the unattached lists.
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

// Keeps the order in which attributeValues returns the ids, which lets the tests check sorting. An
// id shorter than the prefix just compares unequal.
std::vector<std::string> idsInOrder(const std::string& html, const std::string& prefix) {
  std::vector<std::string> ids;
  for (const std::string& id : site_check::attributeValues(html, "id")) {
    if (id.compare(0, prefix.size(), prefix) == 0) {
      ids.push_back(id);
    }
  }
  return ids;
}

std::size_t countOf(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SiteWriter, EveryRecordIsInTheIndexAndLeadsToItsEntryWithItsSourceLine) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  EXPECT_EQ(site.console, "Writing site\n");

  std::string error;
  std::vector<IndexRecord> records = site_check::readIndex(site.files, error);
  EXPECT_EQ(error, "");
  // kind name-or-Class::member file:line, one per record of the catalogue.
  const std::string cafe = "game/dir with space/caf\xC3\xA9.cc";
  // The leading number is the record's kind: 0 function, 1 object, 2 datablock, 3 event, 4
  // variable, 5 field, 6 method. A multiset is used so that a record listed twice in the index
  // fails the comparison, where a set would hide it.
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
    const std::string where = record.file + ":" + std::to_string(record.line);
    // Members are compared by their qualified name and the rest, whose qualified name is empty, by
    // the plain one: "5 Widget::speed" but "1 Widget".
    actual.insert(std::to_string(record.kind) + " " +
                  (record.qualified.empty() ? record.name : record.qualified) + " " + where);
    // Each record leads to a place of its own, which shows its name and its
    // source line.
    EXPECT_TRUE(places.insert(record.page + "#" + record.id).second) << record.page << "#" << record.id;
    // Must stop the test here, because the operator[] below would quietly add an empty page for a
    // missing name.
    ASSERT_EQ(site.files.count(record.page), 1u) << record.page;
    std::string text = site_check::elementText(site.files[record.page], record.id);
    EXPECT_NE(text.find(where), std::string::npos) << record.page << "#" << record.id << ":\n" << text;
    EXPECT_NE(text.find(record.name), std::string::npos) << record.page << "#" << record.id;
  }
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});
}

TEST(SiteWriter, ListingsAreSortedAndDuplicatesKeepStableIdsAndFiles) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  WrittenSite site(catalogue);
  // In ids, bytes such as markup characters become a dash and their hex value: "<b>&amp;" turns
  // into -3Cb-3E-26amp-3B after the "f-" prefix. Order ignores case, so Dup stands beside dup and
  // before spin.
  EXPECT_EQ(
      idsInOrder(site.files["functions.html"], "f-"),
      (std::vector<std::string>{"f--3Cb-3E-26amp-3B", "f-caf-E9", "f-dup", "f-dup--2", "f-Dup", "f-spin"}));
  EXPECT_EQ(idsInOrder(site.files["objects.html"], "o-"), (std::vector<std::string>{"o-Widget", "o-widget"}));
  // The two classes equal but for case get files that differ on a system
  // that ignores case.
  EXPECT_EQ(site.files.count("object-Widget.html"), 1u);
  // The number is needed only in the file name. Element ids are case-sensitive, so o-Widget and
  // o-widget above are distinct without one.
  EXPECT_EQ(site.files.count("object-widget--2.html"), 1u);
  EXPECT_EQ(idsInOrder(site.files["object-Widget.html"], "method-"),
            (std::vector<std::string>{"method-reset", "method-reset--2"}));
  // A datablock's methods are shown too.
  EXPECT_EQ(idsInOrder(site.files["datablock-WidgetData.html"], "method-"),
            (std::vector<std::string>{"method-fire"}));
  // The unattached members stand under their owner's name, owners sorted.
  const std::string& unattached = site.files["unattached.html"];
  EXPECT_EQ(idsInOrder(unattached, "field-"),
            (std::vector<std::string>{"field-Missing--ghost", "field-Other--x"}));
  EXPECT_EQ(idsInOrder(unattached, "method-"),
            (std::vector<std::string>{"method-Missing--haunt", "method-Missing--haunt--2"}));
  // One ghost field and two haunt methods share this owner, yet its heading appears once.
  EXPECT_EQ(countOf(unattached, "<h3>Owner <code>Missing</code>"), 1u);
  EXPECT_LT(unattached.find("method-Missing--haunt"), unattached.find("<h3>Owner <code>Other</code>"));
}

TEST(SiteWriter, PagesDeclareUtf8EscapeSourceTextAndLoadNothingFromOutside) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  // Has to be set before the site is written. The writer fills in {file} and {line} for each
  // record.
  catalogue.sourceLink = "https://example.org/src/{file}#L{line}";
  WrittenSite site(catalogue);
  const std::string& functions = site.files["functions.html"];
  EXPECT_NE(functions.find("<code>&lt;b&gt;&amp;amp;</code>"), std::string::npos);
  EXPECT_NE(functions.find("<code>caf\xEF\xBF\xBD</code>"), std::string::npos);
  EXPECT_NE(functions.find("<code>spin(a&lt;b)</code>"), std::string::npos);
  EXPECT_NE(
      site.files["object-Widget.html"].find(
          "<a class=\"source\" href=\"https://example.org/src/game/dir%20with%20space/caf%C3%A9.cc#L2\">"
          "game/dir with space/caf\xC3\xA9.cc:2</a>"),
      std::string::npos);
  std::size_t pages = 0;
  for (const auto& [name, bytes] : site.files) {
    // The length is tested first because size() - 5 would wrap around for a shorter name and
    // compare would then throw.
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".html") != 0) {
      continue;
    }
    ++pages;
    SCOPED_TRACE(name);
    const std::string opening = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n";
    EXPECT_EQ(bytes.compare(0, opening.size(), opening), 0);
    EXPECT_EQ(countOf(bytes, "<meta charset=\"utf-8\">"), 1u);
    EXPECT_EQ(countOf(bytes, "<link "), 1u);
    // Together with the count above, this shows that the one link element is the local stylesheet.
    EXPECT_EQ(countOf(bytes, "<link rel=\"stylesheet\" href=\"style.css\">"), 1u);
    EXPECT_EQ(countOf(bytes, "<style"), 0u);
    EXPECT_EQ(countOf(bytes, " style="), 0u);
    EXPECT_EQ(countOf(bytes, "<input type=\"search\" id=\"search-box\""), 1u);
    EXPECT_EQ(countOf(bytes, "<label for=\"search-box\">"), 1u);
    for (const char* landmark : {"<header", "<nav", "<main id=\"main\">", "<footer", "role=\"search\""}) {
      EXPECT_NE(bytes.find(landmark), std::string::npos) << landmark;
    }
    for (const std::string& src : site_check::attributeValues(bytes, "src")) {
      EXPECT_EQ(src.find(':'), std::string::npos) << src;
    }
    for (const std::string& href : site_check::attributeValues(bytes, "href")) {
      if (href.find(':') != std::string::npos) {
        // 24 is the length of the prefix. Links with a colon may only be source links made from
        // the template; the others stay relative.
        EXPECT_EQ(href.compare(0, 24, "https://example.org/src/"), 0) << href;
      }
    }
  }
  // Without this count the loop would pass even if no page had been written.
  EXPECT_EQ(pages, 10u);
}

TEST(SiteWriter, LargeKindsAreCutIntoPagesOfAtMostTheLimit) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"big.cc"};
  // 2,500 under "a" (two numbered pages), 1,000 under "b", 1,000 under "#".
  uint32_t line = 0;
  for (int i = 0; i < 2500; ++i) {
    // 7919 and 2500 share no factor, so each number from 0 to 2499 comes up once, out of order:
    // a10000, a10419, a10838. Adding 10000 keeps five digits, so alphabetical and numeric order
    // agree.
    addLocatedFunction(catalogue, "a" + std::to_string(10000 + (i * 7919) % 2500), ++line);
  }
  for (int i = 0; i < 1000; ++i) {
    // The capital B must land on the functions-b page, so grouping by letter ignores case.
    addLocatedFunction(catalogue, "B" + std::to_string(i), ++line);
    addLocatedFunction(catalogue, "_" + std::to_string(i), ++line);
  }
  WrittenSite site(catalogue);
  ASSERT_TRUE(site.ok);
  const std::vector<std::pair<std::string, std::size_t>> pages = {{"functions-other.html", 1000},
                                                                  {"functions-a-1.html", 2000},
                                                                  {"functions-a-2.html", 500},
                                                                  {"functions-b.html", 1000}};
  for (const auto& [name, entries] : pages) {
    ASSERT_EQ(site.files.count(name), 1u) << name;
    EXPECT_EQ(countOf(site.files[name], "<article "), entries) << name;
    // For a full page of 2,000 entries this allows under 500 bytes an entry on average.
    EXPECT_LT(site.files[name].size(), 1000000u) << name;
  }
  // Once the kind is split, its main page carries no entries itself, unlike in the small
  // catalogue.
  EXPECT_EQ(countOf(site.files["functions.html"], "<article "), 0u);
  EXPECT_EQ(site.files.count("functions-a.html"), 0u);
  // The second "a" page goes on where the first stopped.
  std::vector<std::string> first = idsInOrder(site.files["functions-a-1.html"], "f-");
  std::vector<std::string> second = idsInOrder(site.files["functions-a-2.html"], "f-");
  EXPECT_EQ(first.front(), "f-a10000");
  // a10000 to a11999 is exactly 2,000 names, so none is lost or repeated at the cut.
  EXPECT_EQ(first.back(), "f-a11999");
  EXPECT_EQ(second.front(), "f-a12000");
  std::string error;
  EXPECT_EQ(site_check::readIndex(site.files, error).size(), 4500u);
  EXPECT_EQ(error, "");
  EXPECT_EQ(site_check::brokenLinks(site.files), std::vector<std::string>{});
}

TEST(SiteWriter, FilesThatCannotBeCreatedAreReportedOnceAndFailTheSite) {
  Catalogue catalogue;
  fillSmallCatalogue(catalogue);
  WrittenSite site(catalogue, true);
  EXPECT_FALSE(site.ok);
  // The opening line is printed before the failure, and the failure is reported once however many
  // files the site would have had.
  EXPECT_EQ(site.console, "Writing site\nOutfile creation failed\n");
}

}  // namespace
