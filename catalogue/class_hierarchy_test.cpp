// Tests of the class hierarchy: which head gives a class its parent, chains
// with cycles and their diagnostics, subclasses and the tree's roots.
#include "catalogue/class_hierarchy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/scan_state.h"
#include "tests/support/scan_text.h"

namespace {

// Registers an object as a scan would leave it, but with no details record. Calls append, so their
// order is the catalogue order that childrenOf and roots are checked against.
void addObject(Catalogue& catalogue, const std::string& name, ObjectKind kind = ObjectKind::CONOBJECT) {
  auto entry = std::make_unique<ObjectEntry>(kind);
  entry->name = name;
  catalogue.objects.append(std::move(entry));
}

void addDatablock(Catalogue& catalogue, const std::string& name) {
  auto entry = std::make_unique<DatablockEntry>();
  entry->name = name;
  catalogue.datablocks.append(std::move(entry));
}

void addEvent(Catalogue& catalogue, const std::string& name) {
  auto entry = std::make_unique<EventEntry>(EventKind::NetEvent);
  entry->name = name;
  catalogue.events.append(std::move(entry));
}

void addHead(ScanState& scan, const std::string& name, const std::string& parent, uint32_t line,
             uint32_t file = 0) {
  scan.classHeads.push_back(ClassHead{name, parent, SourceLocation{file, line}});
}

// Gives "-" when the entry has no details record, which tells that case apart from a record whose
// parent is empty text.
template <typename Entry>
std::string parentOf(const Entry& entry) {
  return entry.details == nullptr ? "-" : entry.details->parent;
}

// Copies the views into owned strings so that they compare directly with the expected lists.
std::vector<std::string> joined(const std::vector<std::string_view>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

TEST(ClassHierarchy, EachRegisteredClassTakesTheFirstHeadOfItsName) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  catalogue.sourceFiles = {"a.h", "b.h"};
  addObject(catalogue, "Player");
  addObject(catalogue, "Scope", ObjectKind::STATIC);
  addDatablock(catalogue, "PlayerData");
  addEvent(catalogue, "PingEvent");
  addObject(catalogue, "Bare");
  // No entry is registered under this name, so the head must neither add a class nor upset the
  // others.
  addHead(scan, "Helper", "Unrelated", 1);
  addHead(scan, "Player", "ShapeBase", 2);
  addHead(scan, "Player", "Other", 7, 1);  // a second head of the name, in another file
  addHead(scan, "Scope", "", 3);
  addHead(scan, "PlayerData", "ShapeBaseData", 4, 1);
  addHead(scan, "PingEvent", "NetEvent", 5, 1);
  resolveParents(catalogue, scan);
  EXPECT_EQ(parentOf(*catalogue.objects.head()), "ShapeBase");
  // The head of "Scope" names no parent, and such a head leaves the entry without details, just as
  // having no head does for "Bare".
  EXPECT_EQ(parentOf(*catalogue.objects.head()->next), "-");
  EXPECT_EQ(parentOf(*catalogue.objects.head()->next->next), "-");
  EXPECT_EQ(parentOf(*catalogue.datablocks.head()), "ShapeBaseData");
  EXPECT_EQ(parentOf(*catalogue.events.head()), "NetEvent");
  EXPECT_TRUE(catalogue.diagnostics.empty());

  // A parent that is no registered class is kept as text and ends the chain.
  ClassHierarchy hierarchy(catalogue);
  EXPECT_EQ(joined(hierarchy.ancestorsOf("Player")), std::vector<std::string>{"ShapeBase"});
  EXPECT_FALSE(hierarchy.isClass("ShapeBase"));
  EXPECT_FALSE(hierarchy.isClass("Helper"));
  EXPECT_TRUE(hierarchy.isClass("PingEvent"));
}

TEST(ClassHierarchy, HeadsReadFromTheSource) {
  // The heads and their typedefs as the scan reads them, and a head of the
  // same name in a later file that changes nothing.
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  settings.newerForms = true;
  catalogue.sourceFiles = {"player.h", "player.cpp"};
  SourceReader reader;
  reader.openMemory(
      "class Player : public ShapeBase\n{\n   typedef ShapeBase Parent;\n"
      "   struct Move { };\n};\nclass ShapeBase : public GameBase {\n  typedef SceneObject Parent;\n");
  scanSource(catalogue, scan, reader, 0);
  reader.openMemory(
      "IMPLEMENT_CO_NETOBJECT_V1(Player);\nIMPLEMENT_CONOBJECT(ShapeBase);\n"
      "class Player : public Wrong {\n");
  scanSource(catalogue, scan, reader, 1);
  // Runs after both files are scanned, because the heads stand in the first and the registrations
  // in the second.
  resolveParents(catalogue, scan);
  EXPECT_EQ(parentOf(*catalogue.objects.head()), "ShapeBase");
  // The class's head names GameBase, but the Parent typedef in its body takes precedence.
  EXPECT_EQ(parentOf(*catalogue.objects.head()->next), "SceneObject");
  ClassHierarchy hierarchy(catalogue);
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // further macro arguments.
  EXPECT_EQ(joined(hierarchy.ancestorsOf("Player")), (std::vector<std::string>{"ShapeBase", "SceneObject"}));
  EXPECT_EQ(joined(hierarchy.childrenOf("ShapeBase")), std::vector<std::string>{"Player"});
}

TEST(ClassHierarchy, ChainsWithACycle) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  catalogue.sourceFiles = {"a.h"};
  // C -> A -> B -> A, and D -> D; E -> F (no class).
  for (const char* name : {"C", "A", "B", "D", "E"}) {
    // "C" is registered before the cycle it leads into, so the checks below can tell a cycle's
    // first member from the first class whose chain reaches it.
    addObject(catalogue, name);
  }
  addHead(scan, "A", "B", 10);
  addHead(scan, "B", "A", 20);
  addHead(scan, "C", "A", 30);
  addHead(scan, "D", "D", 40);
  addHead(scan, "E", "F", 50);
  resolveParents(catalogue, scan);
  std::vector<std::string> diagnostics;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    // One line per diagnostic lets a single comparison check code, name, place, message, count and
    // order.
    diagnostics.push_back(std::string(codeText(diagnostic.code)) + " " + diagnostic.name + " " +
                          diagnostic.file + ":" + std::to_string(diagnostic.line) + " " + diagnostic.message);
  }
  // "C" and "E" get no diagnostic: the chain from "C" runs into the cycle of "A" and "B" but never
  // comes back to "C", and the one from "E" ends at "F".
  EXPECT_EQ(
      diagnostics,
      (std::vector<std::string>{
          "parent-cycle A a.h:10 the parent chain of the class 'A' returns to it (A \xE2\x86\x92 B "
          "\xE2\x86\x92 A); its ancestors are cut there",
          "parent-cycle B a.h:20 the parent chain of the class 'B' returns to it (B \xE2\x86\x92 A "
          "\xE2\x86\x92 B); its ancestors are cut there",
          "parent-cycle D a.h:40 the parent chain of the class 'D' returns to it (D \xE2\x86\x92 D); its "
          "ancestors are cut there",
      }));
  ClassHierarchy hierarchy(catalogue);
  // From "C" the chain reads A, B and then A again, so it is cut after B.
  EXPECT_EQ(joined(hierarchy.ancestorsOf("C")), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(joined(hierarchy.ancestorsOf("A")), std::vector<std::string>{"B"});
  EXPECT_EQ(joined(hierarchy.ancestorsOf("B")), std::vector<std::string>{"A"});
  // The only parent is "D" itself, which counts as a repeat, so nothing is left.
  EXPECT_TRUE(hierarchy.ancestorsOf("D").empty());
  // The tree starts each cycle at its first class in catalogue order, and a
  // parent that is no class stands as a root of its own.
  EXPECT_EQ(joined(hierarchy.roots()), (std::vector<std::string>{"A", "D", "F"}));
  EXPECT_TRUE(hierarchy.startsCycle("A"));
  EXPECT_FALSE(hierarchy.startsCycle("B"));
  // Catalogue order, not head order: "C" was registered before "B", though its head comes later.
  EXPECT_EQ(joined(hierarchy.childrenOf("A")), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(joined(hierarchy.childrenOf("F")), std::vector<std::string>{"E"});
  // The link that closes the cycle stays in the list, so a walk from "A" has to skip children for
  // which startsCycle holds, or it would go A, B, A without end.
  EXPECT_EQ(joined(hierarchy.childrenOf("B")), std::vector<std::string>{"A"});
  EXPECT_EQ(joined(hierarchy.childrenOf("D")), std::vector<std::string>{"D"});
}

TEST(ClassHierarchy, NoHeadsChangeNothing) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  addObject(catalogue, "A");
  resolveParents(catalogue, scan);
  // With no heads the entry does not even gain an empty details record.
  EXPECT_EQ(catalogue.objects.head()->details, nullptr);
  EXPECT_TRUE(catalogue.diagnostics.empty());
}

}  // namespace
