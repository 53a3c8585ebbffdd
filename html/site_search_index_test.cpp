// The search index script written into memory: records, pages and source
// files in the shape the search script reads.
#include "html/site_search_index.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SourceLocation at(uint32_t file, uint32_t line) {
  SourceLocation location;
  location.file = file;
  location.line = line;
  return location;
}

TEST(SiteSearchIndex, RecordsPagesAndFilesAreWrittenInOneCall) {
  Catalogue catalogue;
  // The second path holds double quotes to show that they are escaped in the file table.
  catalogue.sourceFiles = {"a.cc", "dir/b \"q\".cc"};
  std::string script;
  SearchIndex index;
  index.openMemory(&script);
  const uint32_t first = index.addPage("functions.html");
  index.add("spin", {}, RecordKind::Function, first, "f-spin", at(0, 12), catalogue.sourceFiles.size());
  const uint32_t second = index.addPage("object-Widget.html");
  index.add("Widget", {}, RecordKind::Object, second, {}, at(1, 3), catalogue.sourceFiles.size());
  // The default location is expected to lie outside the table of two files, hence the -1 in the
  // record. It shares page 1 with "Widget", as no page was added between them, and its kind 5 is
  // the place of Field counted from Function at 0.
  index.add("speed", "Widget::speed", RecordKind::Field, second, "field-speed", SourceLocation{},
            catalogue.sourceFiles.size());
  EXPECT_TRUE(index.finish(catalogue));
  EXPECT_EQ(script,
            "twSearchIndex({\"e\":[\n"
            "[\"spin\",0,0,0,\"f-spin\",0,12],\n"
            "[\"Widget\",0,1,1,\"\",1,3],\n"
            "[\"speed\",\"Widget::speed\",5,1,\"field-speed\",-1,0]\n"
            "],\n\"p\":[\n\"functions.html\",\n\"object-Widget.html\"\n],\n"
            "\"f\":[\n\"a.cc\",\n\"dir/b \\\"q\\\".cc\"\n]});\n");
}

// Without an open, finish returns false at its first check and writes nothing.
TEST(SiteSearchIndex, AnIndexThatWasNotCreatedFails) {
  Catalogue catalogue;
  SearchIndex index;
  EXPECT_FALSE(index.finish(catalogue));
}

}  // namespace
