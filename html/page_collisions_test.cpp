// Tests of page collisions: which entries' pages replace another page.
#include "html/page_collisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "tests/support/catalogue_builders.h"

namespace {

std::vector<std::string> codesAndNames(const std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> out;
  for (const Diagnostic& diagnostic : diagnostics) {
    out.push_back(std::string(codeText(diagnostic.code)) + " " + diagnostic.name);
  }
  return out;
}

TEST(PageCollisions, LaterPagesOfTheSameNameAndFixedPageNamesInWritingOrder) {
  Catalogue catalogue;
  addFunction(catalogue, "spin");
  addFunction(catalogue, "spin");
  addFunction(catalogue, "Spin");   // the same file where case is not told apart
  addFunction(catalogue, "index");  // the main index page
  addFunction(catalogue, "Vars");   // the variable index page but for case
  addFunction(catalogue, "a/b");    // both pages are a_b.html
  addFunction(catalogue, "a\\b");
  addObject(catalogue, "SPIN");          // case only: spin.html came first
  addObject(catalogue, "spin");          // exact beats case
  addDatablock(catalogue, "functions");  // an index page written after it replaces it
  addEvent(catalogue, "unique");
  addVariable(catalogue, "$x__y", "$x__y");
  addVariable(catalogue, "$x::y", "$x__y");  // named by its name, paged by its file name
  EXPECT_EQ(
      codesAndNames(pageCollisions(catalogue)),
      (std::vector<std::string>{"page-collision spin", "page-case-collision Spin", "page-collision index",
                                "page-case-collision Vars", "page-collision a\\b", "page-case-collision SPIN",
                                "page-collision spin", "page-collision functions", "page-collision $x::y"}));
}

// Each message says which page replaces which: an earlier entry page, the
// main index (written first), an index of an earlier kind, or the index of
// its own or a later kind, written after it.
TEST(PageCollisions, MessagesSayWhichPageReplacesWhich) {
  Catalogue catalogue;
  addFunction(catalogue, "spin");
  addFunction(catalogue, "spin");
  addFunction(catalogue, "index");
  addFunction(catalogue, "functions");
  addFunction(catalogue, "vars");
  addDatablock(catalogue, "objects");
  std::vector<std::string> messages;
  for (const Diagnostic& diagnostic : pageCollisions(catalogue)) {
    messages.push_back(diagnostic.message);
  }
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "the page spin.html of this function replaces a page of the same name written before it",
                "the page index.html of this function replaces the index page index.html, written "
                "before it",
                "the page functions.html of this function is replaced by the index page "
                "functions.html, written after it",
                "the page vars.html of this function is replaced by the index page vars.html, written "
                "after it",
                "the page objects.html of this datablock replaces the index page objects.html, "
                "written before it",
            }));
}

TEST(PageCollisions, DiagnosticsCarryTheEntrysSourceAndPage) {
  Catalogue catalogue;
  catalogue.sourceFiles = {"core/a.cc", "core/b.cc"};
  addFunction(catalogue, "spin");
  addFunction(catalogue, "spin");
  FunctionEntry* second = catalogue.functions.head()->next;
  second->source = SourceLocation{1, 42};
  std::vector<Diagnostic> diagnostics = pageCollisions(catalogue);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].origin, DiagnosticOrigin::SourceTree);
  EXPECT_EQ(diagnostics[0].file, "core/b.cc");
  EXPECT_EQ(diagnostics[0].line, 42u);
  EXPECT_NE(diagnostics[0].message.find("spin.html"), std::string::npos) << diagnostics[0].message;
}

TEST(PageCollisions, NoneForDistinctNames) {
  Catalogue catalogue;
  addFunction(catalogue, "spin");
  addFunction(catalogue, "spin2");
  addObject(catalogue, "indexes");
  addVariable(catalogue, "$a::b", "$a__b");
  EXPECT_TRUE(pageCollisions(catalogue).empty());
}

}  // namespace
