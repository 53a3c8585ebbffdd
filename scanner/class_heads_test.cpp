// Tests of class heads and parent typedefs: which lines are heads, the parent
// each gives, the typedef's scope, and where the scan reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "scanner/line_classifier.h"
#include "scanner/line_readers.h"
#include "scanner/source_reader.h"
#include "scanner/source_scan.h"
#include "tests/support/scan_text.h"

namespace {

// Each head as "name<parent>@line", in scan order.
std::vector<std::string> headsOf(const ScanState& scan) {
  std::vector<std::string> out;
  for (const ClassHead& head : scan.classHeads) {
    // The line is that of the keyword, even when the brace comes later, because readClassHead
    // stores the place it was given: Camera, spread over three lines, gives `Camera<ShapeBase>@1`.
    // A head without a base leaves the brackets empty, as in `Root<>@1`.
    out.push_back(head.name + "<" + head.parent + ">@" + std::to_string(head.source.line));
  }
  return out;
}

// Scans `bytes` into a catalogue and state of its own, so no head of an earlier case can take this
// case's typedef. The newer forms are on by default because class heads are read only with them.
std::vector<std::string> headsOf(const std::string& bytes, bool newerForms = true) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings(newerForms);
  ScanState scan(settings);
  scanText(catalogue, scan, bytes);
  return headsOf(scan);
}

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text.append("\n");
  }
  return text;
}

// `heads` is written as headsOf writes them and in scan order; an empty list means that the source
// must give no head at all.
struct HeadCase {
  const char* what;
  std::string source;
  std::vector<std::string> heads;
};

// In the row of other typedefs, each line holds the word Parent and so reaches readParentTypedef,
// which refuses each for its own reason: Parent2 does not end in Parent, MyParent has an
// identifier byte before it, `typedef Parent;` leaves an empty type, and the last has text after
// its semicolon. In the nested row the typedef goes to Inner, because the reader changes only the
// last head pushed.
const HeadCase kHeadCases[] = {
    {"a class and its base", "class Player : public ShapeBase {\n", {"Player<ShapeBase>@1"}},
    {"a struct, indented by a tab", "\tstruct Item: ShapeBase\n{\n", {"Item<ShapeBase>@1"}},
    {"no base", "class Root {\n};\n", {"Root<>@1"}},
    {"final after the name", "class Leaf final : public Root {\n", {"Leaf<Root>@1"}},
    {"over three lines, with comments",
     "class Camera // the camera\n   : public /* seen */ ShapeBase\n{\n",
     {"Camera<ShapeBase>@1"}},
    {"a template base with commas",
     "class Set : public Vector< Pair<A, B> , 4 > {\n",
     {"Set<Vector< Pair<A, B> , 4 >>@1"}},
    {"several bases, access words and virtual",
     "class Both : virtual protected  Alpha , public Beta {\n",
     {"Both<Alpha>@1"}},
    {"virtual before the access word", "struct V : public virtual Gamma {\n", {"V<Gamma>@1"}},
    {"a base whose name starts with an access word", "class P : publicity {\n", {"P<publicity>@1"}},
    {"a forward declaration is no head", "class Forward;\nclass Next {\n", {"Next<>@2"}},
    {"a ';' before the '{'", "struct Member m; {\n", {}},
    {"a ';' in a comment does not count", "class Odd /* ; */ : Base {\n", {"Odd<Base>@1"}},
    {"a head 20 lines long", "class Long" + lines(19) + "{\n", {"Long<>@1"}},
    {"a head 20 lines long, its last line its base",
     "class Based" + lines(18) + ": Base {",
     {"Based<Base>@1"}},
    {"a ':' that ends a line", "class Split :\n  public Base\n{\n", {"Split<Base>@1"}},
    {"a head that ends the file", "class Cut : public Base", {}},
    {"a head 21 lines long is none", "class TooLong" + lines(20) + "{\n", {}},
    {"no name", "class {\nstruct : A {\n", {}},
    {"the keyword must be the first word", "friend class Friend {\nenum class Mode {\n", {}},
    {"a longer word is not the keyword", "classy Thing {\nstructure X {\n", {}},
    {"an out-of-line nested class names another class", "class Outer::Inner : public Base {\n", {}},
    {"a comment line", "// class Commented : public Base {\n", {}},
    {"typedef after the head names the parent",
     "class Player : public ShapeBase {\n   typedef ShapeBase  Parent;\n};\n"
     "class Vehicle : public ShapeBase {\n  typedef  GameBase Parent ; // the console's parent\n",
     {"Player<ShapeBase>@1", "Vehicle<GameBase>@4"}},
    {"typedef of a template, blanks free", "class T : A {\ntypedef Base< X >Parent;\n", {"T<Base< X >>@1"}},
    {"the first typedef wins", "class T : A {\ntypedef B Parent;\ntypedef C Parent;\n", {"T<B>@1"}},
    {"typedef before any head does nothing", "typedef A Parent;\nclass T : B {\n", {"T<B>@2"}},
    {"other typedefs do nothing",
     "class T : B {\ntypedef C Parent2;\ntypedef C MyParent;\ntypedef Parent;\ntypedef C Parent; x\n",
     {"T<B>@1"}},
    {"a nested head ends the outer head's typedef scope",
     "class Outer : public A {\n  struct Inner {\n  };\n  typedef B Parent;\n};\n",
     {"Outer<A>@1", "Inner<B>@2"}},
};

TEST(ClassHeads, TableOfHeads) {
  for (const HeadCase& c : kHeadCases) {
    EXPECT_EQ(headsOf(c.source), c.heads) << c.what;
  }
}

TEST(ClassHeads, ReadOnlyWithTheNewerForms) {
  Catalogue catalogue;
  const RunSettings settings = scanSettings(false);
  ScanState scan(settings);
  scanText(catalogue, scan, "class Player : public ShapeBase {\n  typedef A Parent;\n");
  EXPECT_TRUE(scan.classHeads.empty());
  EXPECT_TRUE(catalogue.diagnostics.empty());
  // Word forms are never counted as unread, unlike the other newer forms, so the count stays 0
  // although both lines were passed over.
  EXPECT_EQ(scan.unreadNewerForms, 0u);
}

TEST(ClassHeads, TypedefScopeEndsWithTheFile) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  settings.newerForms = true;
  // The last argument of scanSource below is an index into this list, and each head keeps it as
  // its source file.
  catalogue.sourceFiles = {"a.h", "b.cc"};
  SourceReader reader;
  reader.openMemory("class Player : public ShapeBase {\n");
  scanSource(catalogue, scan, reader, 0);
  // When this typedef is read, the last head in the state is still Player of a.h. Only the
  // comparison of file indexes in readParentTypedef keeps GameBase from replacing its ShapeBase.
  reader.openMemory("typedef GameBase Parent;\nclass Player : public Other {\n");
  scanSource(catalogue, scan, reader, 1);
  ASSERT_EQ(scan.classHeads.size(), 2u);
  EXPECT_EQ(scan.classHeads[0].parent, "ShapeBase");
  // A class name seen before is not merged: the second Player is a head of its own, with its own
  // parent.
  EXPECT_EQ(scan.classHeads[1].parent, "Other");
  EXPECT_EQ(scan.classHeads[1].source.file, 1u);
}

TEST(ClassHeads, HeadLinesStayCandidatesForOtherForms) {
  // The lines of a head are examined again: a declaration inside them counts.
  Catalogue catalogue;
  const RunSettings settings = scanSettings();
  ScanState scan(settings);
  scanText(catalogue, scan, "struct Holder\n{\nDefineEngineFunction(spin, void, (), (), \"\");\n");
  EXPECT_EQ(headsOf(scan), std::vector<std::string>{"Holder<>@1"});
  ASSERT_EQ(catalogue.functions.size(), 1u);
  EXPECT_EQ(catalogue.functions.head()->source.line, 3u);
}

TEST(ClassHeads, WordKeywordsNeedABlankAfterThem) {
  EXPECT_TRUE(startsWithWordKeyword("class A"));
  EXPECT_TRUE(startsWithWordKeyword("  \tstruct\tA"));
  EXPECT_TRUE(startsWithWordKeyword("typedef int Parent;"));
  // The end of the line does not count as a blank, so a keyword alone on its line is refused.
  EXPECT_FALSE(startsWithWordKeyword("class"));
  EXPECT_FALSE(startsWithWordKeyword("classA"));
  EXPECT_FALSE(startsWithWordKeyword("(class A"));
  EXPECT_FALSE(startsWithWordKeyword("typedef;"));
  // Lines the readers would pass over at once are no candidates.
  EXPECT_FALSE(startsWithWordKeyword("class Forward;"));
  // The first of brace, semicolon, slash and quote decides: here it is the semicolon, in the next
  // line the brace.
  EXPECT_FALSE(startsWithWordKeyword("struct Point p = q;"));
  EXPECT_TRUE(startsWithWordKeyword("struct Point { int x; };"));
  // A slash or quote that comes first may hide a semicolon, so the quick test lets the line
  // through and leaves the decision to readClassHead, which refuses the Quoted line at its
  // semicolon.
  EXPECT_TRUE(startsWithWordKeyword("class Odd /* ; */ : Base"));
  EXPECT_TRUE(startsWithWordKeyword("class Quoted : Base<'}'>;"));
  EXPECT_FALSE(startsWithWordKeyword("typedef U32 Size;"));
  EXPECT_TRUE(startsWithWordKeyword("typedef Base Parent;"));
  // The quick test of a run with the newer forms lets them through, the
  // classic one does not.
  EXPECT_TRUE(mayHoldCandidate("   class Player : public ShapeBase {", true));
  EXPECT_FALSE(mayHoldCandidate("   class Player : public ShapeBase {", false));
  // The word starts with `class`, but the byte after that is `i`, not a blank.
  EXPECT_FALSE(mayHoldCandidate("   classic Player", true));
}

TEST(ClassHeads, NulEndsTheTextOfItsLine) {
  // The length is given because a literal with a NUL would otherwise be cut there. The 18 bytes
  // end with the brace. The semicolon after the NUL is dropped, so the head stays open until the
  // brace on the next line.
  EXPECT_EQ(headsOf(std::string("class A : B\0 ; x\n{\n", 18)), std::vector<std::string>{"A<B>@1"});
  // Only `typedef C` is left of the second line, with neither Parent nor a semicolon, so the base
  // B from the head stays.
  EXPECT_EQ(headsOf(std::string("class A : B {\ntypedef C\0Parent;\n", 32)),
            std::vector<std::string>{"A<B>@1"});
}

}  // namespace
