// The kind tables: every name a row gives is present where the kind needs
// it and tells the kind apart from the others.
#include "catalogue/kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/kind_lists.h"
#include "tests/support/catalogue_builders.h"

namespace {

// The names that tell a record kind apart in some output, each with whether
// a member kind has it too.
struct Column {
  // Goes into the failure messages alone, so that a failed check names the column.
  const char* what;
  // A plain function pointer suffices because the lambdas in the table capture nothing, and it
  // lets the table be constexpr.
  std::string_view (*of)(const RecordKindRow&);
  // False demands that a member kind's value be empty; it does not merely skip the check.
  bool members;
};

// The site's label and classFilePrefix have no column: an event's label is empty and so is a
// listed kind's classFilePrefix, so the check for presence would fail on them.
constexpr Column kColumns[] = {
    {"name", [](const RecordKindRow& r) { return r.name; }, true},
    {"plural", [](const RecordKindRow& r) { return r.plural; }, true},
    {"jsonKey", [](const RecordKindRow& r) { return r.jsonKey; }, true},
    {"textFileName", [](const RecordKindRow& r) { return r.textFileName; }, false},
    {"creatingLine", [](const RecordKindRow& r) { return r.html.creatingLine; }, false},
    {"indexFileName", [](const RecordKindRow& r) { return r.html.indexFileName; }, false},
    {"indexTitle", [](const RecordKindRow& r) { return r.html.indexTitle; }, false},
    {"indexHeading", [](const RecordKindRow& r) { return r.html.indexHeading; }, false},
    {"mainIndexLabel", [](const RecordKindRow& r) { return r.html.mainIndexLabel; }, false},
    {"backLinkLabel", [](const RecordKindRow& r) { return r.html.backLinkLabel; }, false},
    {"listingName", [](const RecordKindRow& r) { return r.site.listingName; }, false},
    {"listingTitle", [](const RecordKindRow& r) { return r.site.listingTitle; }, false},
    {"idPrefix", [](const RecordKindRow& r) { return r.site.idPrefix; }, true},
};

TEST(KindTables, EveryRecordKindNameIsPresentAndDistinct) {
  for (const Column& column : kColumns) {
    // A new set for each column, since one text may serve several columns of a row: "functions" is
    // a plural, a jsonKey and a listingName.
    std::set<std::string_view> seen;
    for (const RecordKindRow& row : kRecordKindRows) {
      const std::string_view value = column.of(row);
      if (isMemberKind(row.kind) && !column.members) {
        EXPECT_TRUE(value.empty()) << column.what << " of " << row.name;
        continue;
      }
      EXPECT_FALSE(value.empty()) << column.what << " of " << row.name;
      // The second member of insert's result is false when an earlier row already gave this value.
      EXPECT_TRUE(seen.insert(value).second) << column.what << " \"" << value << "\" twice";
    }
  }
}

TEST(KindTables, EveryObjectAndEventKindSpellingIsPresentAndDistinct) {
  std::set<std::string_view> objectNames;
  for (const ObjectKindRow& row : kObjectKindRows) {
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(objectNames.insert(row.name).second) << row.name;
  }
  using Spelling = std::string_view EventKindRow::*;
  // Each spelling is compared only with the same spelling of the other event kinds.
  for (Spelling spelling : {&EventKindRow::name, &EventKindRow::label, &EventKindRow::siteLabel}) {
    std::set<std::string_view> seen;
    for (const EventKindRow& row : kEventKindRows) {
      EXPECT_FALSE((row.*spelling).empty());
      EXPECT_TRUE(seen.insert(row.*spelling).second) << row.*spelling;
    }
  }
}

// The fixed file names of the kinds' index pages and text files, in the
// order the writers make them.
TEST(KindTables, ListsAndFileNamesComeInTheKindsOrder) {
  // One record in each list, each with its own name, so that the texts gathered below show which
  // list came with which row.
  Catalogue catalogue;
  addFunction(catalogue, "f");
  addObject(catalogue, "o");
  addDatablock(catalogue, "d");
  addEvent(catalogue, "e");
  addVariable(catalogue, "$v", "_v");
  std::vector<std::string> seen;
  forEachKindList(catalogue, [&](const auto& list, const RecordKindRow& row) {
    // A failed ASSERT returns from this lambda only: an empty list's null head is never
    // dereferenced, and the walk goes on to the next kind.
    ASSERT_EQ(list.size(), 1u);
    // Comparing addresses shows that the row found from the record's type is the very row passed
    // along with the list.
    EXPECT_EQ(&kindRowOf(*list.head()), &row);
    seen.push_back(std::string(row.html.indexFileName) + " " + std::string(row.textFileName) + " " +
                   std::string(list.head()->name));
  });
  // Five texts for eight kinds, because the walk passes over the member kinds.
  EXPECT_EQ(seen, (std::vector<std::string>{"functions.html functions.txt f", "objects.html objects.txt o",
                                            "datablocks.html datablocks.txt d", "events.html events.txt e",
                                            "vars.html vars.txt $v"}));
}

}  // namespace
