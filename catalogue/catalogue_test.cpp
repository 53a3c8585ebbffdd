// Catalogue records, lists and member resolution.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalogue/member_resolution.h"
#include "catalogue/scan_state.h"
#include "tests/support/catalogue_builders.h"

namespace {

// A member record of the type given, with its name and the class it names,
// the rest at its defaults.
template <typename Entry>
std::unique_ptr<Entry> member(const std::string& name, const std::string& owner) {
  auto entry = std::make_unique<Entry>();
  entry->name = name;
  entry->owner = owner;
  return entry;
}

// Pointers to the three instances of the template above, so that a test can write field("late",
// "Widget") without naming the record type each time.
constexpr auto field = &member<FieldEntry>;
constexpr auto method = &member<MethodEntry>;
constexpr auto callback = &member<CallbackEntry>;

TEST(Catalogue, FreshCatalogueHasDefaultSettingsAndEmptyLists) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  EXPECT_TRUE(settings.doHTML);
  EXPECT_FALSE(settings.doTXT);
  EXPECT_TRUE(settings.docDir.empty());
  EXPECT_TRUE(catalogue.functions.empty());
  EXPECT_TRUE(catalogue.objects.empty());
  EXPECT_TRUE(catalogue.datablocks.empty());
  EXPECT_TRUE(catalogue.events.empty());
  EXPECT_TRUE(scan.pendingFields.empty());
  EXPECT_TRUE(scan.pendingMethods.empty());
  EXPECT_TRUE(catalogue.variables.empty());
}

// A record that a scan fills only in part keeps these values for the rest, so a changed default
// would reach the outputs without any other code changing. The texts "none" and "1" are defaults
// as well, not empty texts.
TEST(Catalogue, RecordsStartWithTheirDefaults) {
  FunctionEntry function;
  EXPECT_EQ(function.name, "");
  EXPECT_EQ(function.usage, "");
  EXPECT_EQ(function.returnType, "");
  EXPECT_EQ(function.minArgs, 2);
  EXPECT_EQ(function.maxArgs, 2);
  EXPECT_EQ(function.next, nullptr);

  FieldEntry fieldEntry;
  EXPECT_EQ(fieldEntry.name, "");
  EXPECT_EQ(fieldEntry.type, "");
  EXPECT_EQ(fieldEntry.internalName, "");
  EXPECT_EQ(fieldEntry.owner, "");
  EXPECT_EQ(fieldEntry.enumTable, "none");
  EXPECT_EQ(fieldEntry.elementCount, "1");

  MethodEntry methodEntry;
  EXPECT_EQ(methodEntry.minArgs, 2);
  EXPECT_EQ(methodEntry.maxArgs, 2);
  EXPECT_EQ(methodEntry.usage, "");
  EXPECT_EQ(methodEntry.owner, "");

  ObjectEntry object(ObjectKind::NETOBJECT);
  EXPECT_EQ(object.kind, ObjectKind::NETOBJECT);
  EXPECT_TRUE(object.fields.empty());
  EXPECT_TRUE(object.methods.empty());

  DatablockEntry datablock;
  EXPECT_TRUE(datablock.fields.empty());
  EXPECT_TRUE(datablock.methods.empty());

  EventEntry event(EventKind::ServerEvent);
  EXPECT_EQ(event.kind, EventKind::ServerEvent);

  VariableEntry variable;
  EXPECT_EQ(variable.fileName, "");
  EXPECT_EQ(variable.name, "");
  EXPECT_EQ(variable.internalName, "");
  EXPECT_EQ(variable.type, "");
}

TEST(EntryList, AppendKeepsOrderAndClearsTheLink) {
  EntryList<FunctionEntry> list;
  // The list never owns this record; only its address is planted in each entry. If append kept the
  // planted link, a walk from the head would run on into this record instead of ending after the
  // last entry.
  FunctionEntry stray;
  for (const char* name : {"b", "a", "b", "c"}) {
    auto entry = std::make_unique<FunctionEntry>();
    entry->name = name;
    entry->next = &stray;  // a link left over from another list is replaced
    list.append(std::move(entry));
  }
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"b", "a", "b", "c"}));
  EXPECT_EQ(list.size(), 4u);
  // popFront hands over the entry itself and cuts its link, so the caller cannot reach the rest of
  // the list through it. Only the first "b" leaves; the equal name further back stays in its
  // place.
  auto first = list.popFront();
  EXPECT_EQ(first->name, "b");
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a", "b", "c"}));
}

// If destroying one entry destroyed the next from within, the calls would nest a million deep and
// exhaust the stack, so the list has to release its entries in a loop. Clearing explicitly also
// lets the test check that the list is empty afterwards.
TEST(EntryList, MillionEntriesAppendAndDestroyWithoutRecursion) {
  EntryList<FieldEntry> list;
  for (int i = 0; i < 1000000; ++i) {
    list.append(std::make_unique<FieldEntry>());
  }
  EXPECT_EQ(list.size(), 1000000u);
  list.clear();
  EXPECT_TRUE(list.empty());
}

TEST(MemberResolution, MembersReachTheirClassesWhereverDeclared) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  // Queued before any class exists. Members wait in the scan state and are matched only once
  // attachFields runs, so the order of declarations cannot matter.
  scan.pendingFields.append(field("early", "Widget"));
  addObject(catalogue, "Widget");
  addDatablock(catalogue, "WidgetData");
  addEvent(catalogue, "SampleEvent");
  scan.pendingFields.append(field("late", "Widget"));
  scan.pendingFields.append(field("data", "WidgetData"));
  // Two fields that reach no class: events are not searched for members, and "widget" differs from
  // "Widget" by letter case. The exact lists expected below would show either of them if it were
  // attached.
  scan.pendingFields.append(field("onEvent", "SampleEvent"));
  scan.pendingFields.append(field("caseless", "widget"));
  scan.pendingMethods.append(method("spin", "Widget"));
  scan.pendingMethods.append(method("hidden", "WidgetData"));
  scan.pendingMethods.append(method("lost", "Nobody"));

  // Both calls drain their pending lists completely, including members without a class, which is
  // why the lists are checked to be empty at the end.
  attachFields(catalogue, scan);
  attachMethods(catalogue, scan);

  const ObjectEntry* widget = catalogue.objects.head();
  const DatablockEntry* data = catalogue.datablocks.head();
  EXPECT_EQ(namesOf(widget->fields), (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(namesOf(widget->methods), (std::vector<std::string>{"spin"}));
  EXPECT_EQ(namesOf(data->fields), (std::vector<std::string>{"data"}));
  EXPECT_EQ(namesOf(data->methods), (std::vector<std::string>{"hidden"}));
  EXPECT_TRUE(scan.pendingFields.empty());
  EXPECT_TRUE(scan.pendingMethods.empty());
}

TEST(MemberResolution, UnmatchedMembersAreKeptAndEveryLossIsADiagnostic) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  // Source locations hold an index into this list, so it needs an entry before index 0 can turn
  // into a file name in a diagnostic.
  catalogue.sourceFiles = {"core/widget.cc"};
  addObject(catalogue, "Widget");
  addDatablock(catalogue, "WidgetData");
  addEvent(catalogue, "SampleEvent");
  // A method on a datablock is attached and still reported, with its own code, while a method
  // whose owner is unknown is reported and moved to the unattached list. The two outcomes are told
  // apart below by the code and by what unattachedMethods holds.
  scan.pendingMethods.append(method("hidden", "WidgetData"));
  scan.pendingMethods.append(method("lost", "Nobody"));
  scan.pendingFields.append(field("onEvent", "SampleEvent"));
  scan.pendingFields.append(field("kept", "Widget"));
  scan.pendingFields.append(field("caseless", "widget"));
  scan.pendingFields.head()->source = SourceLocation{0, 12};

  attachFields(catalogue, scan);
  attachMethods(catalogue, scan);

  // "kept" stood between the two failures when queued; taking it out leaves the others in
  // discovery order.
  EXPECT_EQ(namesOf(catalogue.unattachedFields), (std::vector<std::string>{"onEvent", "caseless"}));
  EXPECT_EQ(namesOf(catalogue.unattachedMethods), (std::vector<std::string>{"lost"}));
  // All fields first, then all methods, each in discovery order.
  std::vector<std::string> seen;
  for (const Diagnostic& diagnostic : catalogue.diagnostics) {
    seen.push_back(std::string(codeText(diagnostic.code)) + " " + diagnostic.name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"unknown-owner onEvent", "unknown-owner caseless",
                                            "hidden-method hidden", "unknown-owner lost"}));
  const Diagnostic& first = catalogue.diagnostics[0];
  EXPECT_EQ(first.origin, DiagnosticOrigin::SourceTree);
  EXPECT_EQ(first.file, "core/widget.cc");
  EXPECT_EQ(first.line, 12u);
  EXPECT_NE(first.message.find("SampleEvent"), std::string::npos) << first.message;
}

// A class description as the scan would queue it, naming its class by `owner`. The text may be
// empty, a case the test below relies on.
std::unique_ptr<ClassDescription> description(const std::string& owner, const std::string& doc) {
  auto entry = std::make_unique<ClassDescription>();
  entry->owner = owner;
  entry->doc = doc;
  return entry;
}

TEST(MemberResolution, CallbacksGoToObjectsAndDatablocksAndTheRestAreLost) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  addObject(catalogue, "Widget");
  addDatablock(catalogue, "WidgetData");
  addEvent(catalogue, "Ping");
  // The two Widget callbacks are queued with others between them, to show that each class receives
  // its own in discovery order. "onPing" names an event, and callbacks, like fields, are not
  // matched against events.
  scan.pendingCallbacks.append(callback("onAdd", "Widget"));
  scan.pendingCallbacks.append(callback("onLoad", "WidgetData"));
  scan.pendingCallbacks.append(callback("onPing", "Ping"));
  scan.pendingCallbacks.append(callback("onRemove", "Widget"));
  attachCallbacks(catalogue, scan);
  EXPECT_TRUE(scan.pendingCallbacks.empty());
  EXPECT_EQ(namesOf(catalogue.objects.head()->callbacks), (std::vector<std::string>{"onAdd", "onRemove"}));
  EXPECT_EQ(namesOf(catalogue.datablocks.head()->callbacks), std::vector<std::string>{"onLoad"});
  EXPECT_EQ(namesOf(catalogue.unattachedCallbacks), std::vector<std::string>{"onPing"});
  // Exactly one diagnostic: the datablock's callback raises none, unlike a datablock's method,
  // which is reported as hidden.
  ASSERT_EQ(catalogue.diagnostics.size(), 1u);
  EXPECT_EQ(catalogue.diagnostics[0].code, DiagnosticCode::UnknownOwner);
  EXPECT_EQ(catalogue.diagnostics[0].message,
            "callback 'onPing' names the class 'Ping', which is declared nowhere; the outputs leave it out");
}

TEST(MemberResolution, DescriptionsGoToTheClassMembersWouldReachOrToAnEvent) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  catalogue.sourceFiles = {"a.cc"};
  // The datablock is declared before the object of the same name, yet the object gets the
  // description. The kind of class decides, not the order of declaration.
  addDatablock(catalogue, "Shared");
  addObject(catalogue, "Shared");
  addObject(catalogue, "Widget");
  addEvent(catalogue, "Ping");
  scan.pendingDescriptions.append(description("Shared", "the object"));
  // Three descriptions compete for Widget: "", "first" and "second". The result is "first": an
  // empty text does not claim the class, and once a text is set a later one neither replaces it
  // nor raises a diagnostic.
  scan.pendingDescriptions.append(description("Widget", ""));
  scan.pendingDescriptions.append(description("Widget", "first"));
  scan.pendingDescriptions.append(description("Widget", "second"));
  scan.pendingDescriptions.append(description("Ping", "an event"));
  scan.pendingDescriptions.append(description("Nobody", "lost"));
  // Five steps from the head reach the sixth description, "Nobody", the only one that will fail.
  // Inserting another description above means adjusting this chain.
  scan.pendingDescriptions.head()->next->next->next->next->next->source = SourceLocation{0, 7};
  attachDescriptions(catalogue, scan);
  EXPECT_TRUE(scan.pendingDescriptions.empty());
  EXPECT_EQ(docOf(*catalogue.objects.head()), "the object");
  EXPECT_EQ(docOf(*catalogue.datablocks.head()), "");
  EXPECT_EQ(docOf(*catalogue.objects.head()->next), "first");
  EXPECT_EQ(docOf(*catalogue.events.head()), "an event");
  ASSERT_EQ(catalogue.diagnostics.size(), 1u);
  EXPECT_EQ(catalogue.diagnostics[0].code, DiagnosticCode::UnknownOwner);
  EXPECT_EQ(catalogue.diagnostics[0].name, "Nobody");
  EXPECT_EQ(catalogue.diagnostics[0].file, "a.cc");
  EXPECT_EQ(catalogue.diagnostics[0].line, 7u);
}

TEST(MemberResolution, ObjectsWinOverDatablocksAndFirstClassOfANameWins) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  // Across both lists the declarations run Shared (datablock), Twin, Shared (object), Twin. This
  // puts the datablock ahead of the object it must lose to, and a second Twin behind the one that
  // must win.
  addDatablock(catalogue, "Shared");
  addObject(catalogue, "Twin");
  addObject(catalogue, "Shared");
  addObject(catalogue, "Twin");
  scan.pendingFields.append(field("a", "Shared"));
  scan.pendingFields.append(field("b", "Twin"));
  scan.pendingMethods.append(method("m", "Twin"));
  scan.pendingMethods.append(method("n", "Shared"));

  attachFields(catalogue, scan);
  attachMethods(catalogue, scan);

  // The object list holds Twin, Shared, Twin in the order they were added, so the links give each
  // record without a search by name, which could not tell the twins apart.
  const ObjectEntry* firstTwin = catalogue.objects.head();
  const ObjectEntry* shared = firstTwin->next;
  const ObjectEntry* secondTwin = shared->next;
  EXPECT_EQ(namesOf(shared->fields), (std::vector<std::string>{"a"}));
  EXPECT_EQ(namesOf(shared->methods), (std::vector<std::string>{"n"}));
  EXPECT_EQ(namesOf(firstTwin->fields), (std::vector<std::string>{"b"}));
  EXPECT_EQ(namesOf(firstTwin->methods), (std::vector<std::string>{"m"}));
  EXPECT_TRUE(secondTwin->fields.empty());
  EXPECT_TRUE(secondTwin->methods.empty());
  EXPECT_TRUE(catalogue.datablocks.head()->fields.empty());
  EXPECT_TRUE(catalogue.datablocks.head()->methods.empty());
}

TEST(MemberResolution, FirstDatablockOfANameWinsAndOnlyWholeNamesMatch) {
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  // The blanks belong to the name. Owners are compared whole and untrimmed, so "Data" passes this
  // record by and goes to the second datablock.
  addDatablock(catalogue, " Data ");
  addDatablock(catalogue, "Data");
  addDatablock(catalogue, "Data");
  scan.pendingFields.append(field("a", "Data"));
  // One owner is a prefix of "Data" and the other has it as a prefix. A comparison limited to the
  // shorter length would attach both.
  scan.pendingFields.append(field("prefix", "Dat"));
  scan.pendingFields.append(field("longer", "Data2"));
  scan.pendingFields.append(field("b", "Data"));

  attachFields(catalogue, scan);
  // No methods are pending here, so this also covers the call on an empty list.
  attachMethods(catalogue, scan);

  const DatablockEntry* blanks = catalogue.datablocks.head();
  const DatablockEntry* first = blanks->next;
  const DatablockEntry* second = first->next;
  EXPECT_TRUE(blanks->fields.empty());
  EXPECT_EQ(namesOf(first->fields), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(second->fields.empty());
  EXPECT_TRUE(first->methods.empty());
  EXPECT_TRUE(scan.pendingFields.empty());
}

TEST(MemberResolution, ManyClassesAndMembersAgreeWithAPlainSearch) {
  // Names of every length around the 8-byte steps, many shared between
  // classes, some owned by none; far more members than one batch.
  std::mt19937 random(42);
  // Lengths run from 0 to 25, so empty names occur too. The alphabet has only five characters,
  // with "N" and "n" differing by case alone, which makes near misses and repeated short names
  // likely.
  auto randomName = [&random] {
    std::string name(random() % 26, 'n');
    for (char& c : name) {
      c = "Nn_:9"[random() % 5];
    }
    return name;
  };
  // Classes and members both draw from this pool. With 1000 objects and 1000 datablocks picked at
  // random from 1500 names, some names serve several classes and others serve none, which gives
  // both duplicates and members without a class.
  std::vector<std::string> pool;
  for (int i = 0; i < 1500; ++i) {
    pool.push_back(randomName());
  }
  Catalogue catalogue;
  RunSettings settings;
  ScanState scan(settings);
  for (int i = 0; i < 1000; ++i) {
    addObject(catalogue, pool[random() % pool.size()]);
    addDatablock(catalogue, pool[random() % pool.size()]);
  }
  // Where each member must go, by a search through the lists in order.
  std::map<const void*, std::vector<std::string>> expected;
  for (int i = 0; i < 5003; ++i) {
    std::string owner = pool[random() % pool.size()];
    std::string name = "field" + std::to_string(i);
    const void* target = nullptr;
    // The reference answer: the first object with the name, and only when there is none, the first
    // datablock. Both loops stop once a target is set, so the second is skipped entirely after a
    // match in the first.
    for (const ObjectEntry* o = catalogue.objects.head(); o != nullptr && target == nullptr; o = o->next) {
      if (o->name == owner) {
        target = o;
      }
    }
    for (const DatablockEntry* d = catalogue.datablocks.head(); d != nullptr && target == nullptr;
         d = d->next) {
      if (d->name == owner) {
        target = d;
      }
    }
    // A member without a class gets no expected place, so finding it in any class's list makes a
    // comparison below fail.
    if (target != nullptr) {
      expected[target].push_back(name);
    }
    scan.pendingFields.append(field(name, owner));
  }

  attachFields(catalogue, scan);

  std::size_t attached = 0;
  for (const ObjectEntry* o = catalogue.objects.head(); o != nullptr; o = o->next) {
    // Looking up a class that expects nothing creates an empty list, so classes that lose to an
    // earlier one of the same name are also checked to have received no field.
    EXPECT_EQ(namesOf(o->fields), expected[o]) << "object " << o->name;
    attached += o->fields.size();
  }
  for (const DatablockEntry* d = catalogue.datablocks.head(); d != nullptr; d = d->next) {
    EXPECT_EQ(namesOf(d->fields), expected[d]) << "datablock " << d->name;
    attached += d->fields.size();
  }
  // Guards the test itself: if nearly all members or none lacked a class, the comparisons above
  // would prove little. More than 2000 must have been attached, and at least one of the 5003 left
  // over.
  EXPECT_GT(attached, 2000u);
  EXPECT_LT(attached, 5003u);
  EXPECT_TRUE(scan.pendingFields.empty());
}

}  // namespace
