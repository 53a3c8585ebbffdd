// The search index scripts written into memory: the tables, and each record
// in the piece of its name's first character, a member also in the piece of
// its Class::member's.
#include "site/site_search_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "site/site_assets.h"

namespace {

SourceLocation at(uint32_t file, uint32_t line) {
  SourceLocation location;
  location.file = file;
  location.line = line;
  return location;
}

// Every file of an index written through the opener, by name.
struct MemoryIndex {
  // The opener keeps `this`, so a MemoryIndex has to stay where it was made. std::map does not
  // move its elements, so the address given to openMemory stays good while later files are added.
  MemoryIndex() {
    index.open([this](OutputFile& out, const std::string& fileName) {
      out.openMemory(&files[fileName]);
      return true;
    });
  }
  SearchIndex index;
  std::map<std::string, std::string> files;
};

TEST(SiteSearchIndex, PiecesGoByTheFoldedFirstCharacter) {
  // The number in a file name is the character's code in hex after folding: "Spin" and "spin" both
  // give 73, "Zed" gives 7a. Empty text, bytes beyond ASCII and characters such as "<" share the
  // "other" piece.
  const std::pair<std::string, std::string> cases[] = {
      {"spin", "search-index-73.js"},
      {"Spin", "search-index-73.js"},
      {"9lives", "search-index-39.js"},
      {"_x", "search-index-5f.js"},
      {"$pref::a", "search-index-24.js"},
      {"", "search-index-other.js"},
      {"\xC3\xA9t\xC3\xA9", "search-index-other.js"},
      {"<b>", "search-index-other.js"},
      {"Zed", "search-index-7a.js"},
  };
  for (const auto& [text, file] : cases) {
    EXPECT_EQ(searchPieceFileName(searchPieceOf(text)), file) << text;
  }
}

TEST(SiteSearchIndex, RecordsGoToTheirPiecesAndTheTablesToTheIndex) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"a.cc", "dir/b \"q\".cc"};
  MemoryIndex memory;
  SearchIndex& index = memory.index;
  const uint32_t first = index.addPage("functions.html");
  // An empty qualified name is written as 0. Pages are numbered from 0 in the order added, so this
  // record carries page 0 and the next ones page 1.
  index.add("spin", {}, RecordKind::Function, first, "f-spin", at(0, 12), catalogue.sourceFiles.size());
  const uint32_t second = index.addPage("object-Widget.html");
  index.add("Widget", {}, RecordKind::Object, second, {}, at(1, 3), catalogue.sourceFiles.size());
  index.add("speed", "Widget::speed", RecordKind::Field, second, "field-speed", SourceLocation{},
            catalogue.sourceFiles.size());
  index.add("what", "Widget::what", RecordKind::Method, second, "method-what", at(0, 5),
            catalogue.sourceFiles.size());
  EXPECT_TRUE(index.finish(catalogue));
  // One file for the tables plus one for every piece, those without records included.
  EXPECT_EQ(memory.files.size(), 1 + kSearchPieceCount);
  EXPECT_EQ(memory.files["search-index.js"],
            "twSearchIndex('{\"p\":[\\n\"functions.html\",\\n\"object-Widget.html\"\\n],\\n"
            "\"f\":[\\n\"a.cc\",\\n\"dir/b \\\\\"q\\\\\".cc\"\\n]}');\n");
  // "speed" is here for its own first letter and again in piece 77 for the "W" of "Widget::speed",
  // where a trailing 1 marks the extra copy.
  EXPECT_EQ(memory.files["search-index-73.js"],
            "twSearchPiece(\"73\",'[\\n"
            "[\"spin\",0,0,0,\"f-spin\",0,12],\\n"
            "[\"speed\",\"Widget::speed\",5,1,\"field-speed\",-1,0]\\n"
            "]');\n");
  // "what" begins like its Class::member: one record only.
  EXPECT_EQ(memory.files["search-index-77.js"],
            "twSearchPiece(\"77\",'[\\n"
            "[\"Widget\",0,1,1,\"\",1,3],\\n"
            "[\"speed\",\"Widget::speed\",5,1,\"field-speed\",-1,0,1],\\n"
            "[\"what\",\"Widget::what\",6,1,\"method-what\",0,5]\\n"
            "]');\n");
  // A piece without records is still a complete script holding an empty array.
  EXPECT_EQ(memory.files["search-index-61.js"], "twSearchPiece(\"61\",'[]');\n");
  EXPECT_EQ(memory.files["search-index-other.js"], "twSearchPiece(\"other\",'[]');\n");
}

TEST(SiteSearchIndex, ASummaryGoesWithTheOwnRecordOnly) {
  Catalogue catalogue;
  MemoryIndex memory;
  const uint32_t page = memory.index.addPage("object-Widget.html");
  // The name and its Class::member begin with different letters, so this record lands in two
  // pieces and shows which copy carries the summary.
  memory.index.add("spin", "Widget::spin", RecordKind::Method, page, "method-spin", SourceLocation{}, 0,
                   "Turns \"it\" round.");
  // An empty summary with no mark adds nothing: the record ends after its line number, as if no
  // summary had been passed.
  memory.index.add("stop", {}, RecordKind::Function, page, "f-stop", SourceLocation{}, 0, "");
  EXPECT_TRUE(memory.index.finish(catalogue));
  // The 0 before the summary fills the place where an extra copy has its 1, so the summary keeps a
  // fixed position.
  EXPECT_EQ(memory.files["search-index-73.js"],
            "twSearchPiece(\"73\",'[\\n"
            "[\"spin\",\"Widget::spin\",6,0,\"method-spin\",-1,0,0,\"Turns \\\\\"it\\\\\" round.\"],\\n"
            "[\"stop\",0,0,0,\"f-stop\",-1,0]\\n"
            "]');\n");
  EXPECT_EQ(memory.files["search-index-77.js"],
            "twSearchPiece(\"77\",'[\\n[\"spin\",\"Widget::spin\",6,0,\"method-spin\",-1,0,1]\\n]');\n");
}

// A mark follows the summary, which is then written even when empty.
TEST(SiteSearchIndex, AMarkFollowsTheSummary) {
  Catalogue catalogue;
  MemoryIndex memory;
  const uint32_t page = memory.index.addPage("variables.html");
  memory.index.add("$Pi", {}, RecordKind::Variable, page, "v--24Pi", SourceLocation{}, 0, "The ratio.",
                   "constant");
  // With a mark but no summary, an empty string holds the summary's place and the mark stays last.
  // "$rate" below is the reverse case: an empty mark is simply left off.
  memory.index.add("$Mask", {}, RecordKind::Variable, page, "v--24Mask", SourceLocation{}, 0, "", "constant");
  memory.index.add("$rate", {}, RecordKind::Variable, page, "v--24rate", SourceLocation{}, 0, "The rate.",
                   "");
  EXPECT_TRUE(memory.index.finish(catalogue));
  EXPECT_EQ(memory.files["search-index-24.js"],
            "twSearchPiece(\"24\",'[\\n"
            "[\"$Pi\",0,4,0,\"v--24Pi\",-1,0,0,\"The ratio.\",\"constant\"],\\n"
            "[\"$Mask\",0,4,0,\"v--24Mask\",-1,0,0,\"\",\"constant\"],\\n"
            "[\"$rate\",0,4,0,\"v--24rate\",-1,0,0,\"The rate.\"]\\n"
            "]');\n");
}

TEST(SiteSearchIndex, QuotesAndBackslashesOfTheJsonAreEscapedForItsSingleQuotedString) {
  Catalogue catalogue;
  MemoryIndex memory;
  // The text is escaped twice, first for JSON and then for the script's quoted string, so the
  // single backslash at the end of this name comes out as four.
  memory.index.add("it's\\", {}, RecordKind::Function, memory.index.addPage("functions.html"), "f-x",
                   SourceLocation{}, 0);
  EXPECT_TRUE(memory.index.finish(catalogue));
  // The JSON is ["it's\\",...]: its backslashes doubled, its quote escaped.
  EXPECT_EQ(memory.files["search-index-69.js"],
            "twSearchPiece(\"69\",'[\\n[\"it\\'s\\\\\\\\\",0,0,0,\"f-x\",-1,0]\\n]');\n");
}

TEST(SiteSearchIndex, AnIndexWithAFileThatCouldNotBeOpenedFails) {
  Catalogue catalogue;
  SearchIndex unopened;
  // Without an opener there is nowhere to write, and finish() reports that as a failure.
  EXPECT_FALSE(unopened.finish(catalogue));
  std::map<std::string, std::string> files;
  SearchIndex index;
  index.open([&](OutputFile& out, const std::string& fileName) {
    // Refuses just the piece for "a" (61 in hex), the one that the record "apple" belongs to.
    if (fileName == "search-index-61.js") {
      return false;
    }
    out.openMemory(&files[fileName]);
    return true;
  });
  index.add("apple", {}, RecordKind::Function, index.addPage("functions.html"), "f-apple", SourceLocation{},
            0);
  EXPECT_FALSE(index.finish(catalogue));
  // Looks with count(), since operator[] would create the entry being tested for.
  EXPECT_EQ(files.count("search-index-61.js"), 0u);
  // One refused piece does not stop the others: the tables are still written. The 21 characters
  // compared are the script's opening up to the first bracket.
  EXPECT_EQ(files["search-index.js"].compare(0, 21, "twSearchIndex('{\"p\":["), 0);
}

TEST(SiteSearchIndex, TheSearchScriptNamesTheKindsAndPiecesAsTheIndexWritesThem) {
  // The script is fixed text, so its copies of the kind names and piece keys can drift from the
  // C++ tables. This builds the exact declarations expected and searches for them.
  const std::string script(kSiteScript);
  std::string kinds = "var KINDS = [";
  for (const RecordKindRow& row : kRecordKindRows) {
    // Only the Function row goes without a leading comma, so it has to be the first of
    // kRecordKindRows.
    kinds += (row.kind == RecordKind::Function ? "\"" : ", \"") + std::string(row.name) + "\"";
  }
  // Search-only kinds come after the record kinds, because a kind's number in a record is its
  // position in this list.
  for (std::string_view name : kSearchOnlyKinds) {
    kinds += ", \"" + std::string(name) + "\"";
  }
  kinds += "];";
  EXPECT_NE(script.find(kinds), std::string::npos) << kinds;
  const std::string keys = "var KEYS = \"" + std::string(kSearchPieceKeys) + "\";";
  EXPECT_NE(script.find(keys), std::string::npos) << keys;
}

}  // namespace
