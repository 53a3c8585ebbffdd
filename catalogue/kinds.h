// The kinds of record, of object and of event, each with every name the
// outputs give it: a writer looks its words up in a row instead of spelling
// them or switching on the kind. A new kind is a new enum value and its row
// (the order checks below name each enum's last value); a new record kind
// also has its type in RecordTypes and, when it has a list of its own, its
// listOf (catalogue/kind_lists.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "catalogue/entries.h"

// The record kinds in their fixed order: the order of the catalogue's lists,
// of the outputs' sections and of the search script's kind numbers.
enum class RecordKind { Function, Object, Datablock, Event, Variable, Field, Method, Callback };

// The record type of each kind, in the kinds' order.
using RecordTypes = std::tuple<FunctionEntry, ObjectEntry, DatablockEntry, EventEntry, VariableEntry,
                               FieldEntry, MethodEntry, CallbackEntry>;

// Where the records of a kind live.
enum class KindShape {
  Listed,  // in a list of their own
  Class,   // in a list of their own, each holding fields and methods
  Member,  // in their class: no list, file or index page of their own
};

// The HTML site's names of a kind with an index page.
struct HtmlKindNames {
  std::string_view creatingLine;    // "Creating Console Functions": the console line before its pages
  std::string_view indexFileName;   // "functions.html"
  std::string_view indexTitle;      // "Tomewright - Console Function Index"
  std::string_view indexHeading;    // "Console Function Index"
  std::string_view mainIndexLabel;  // "|Console Functions| &nbsp;": its link on the main index
  std::string_view backLinkLabel;   // "Return to Function Index": an entry page's link back to it
};

// The reference site's names of a kind.
struct SiteKindNames {
  std::string_view listingName;      // "functions": the listing pages' file name stem; empty for members
  std::string_view listingTitle;     // "Console functions": the listing's title and heading
  std::string_view idPrefix;         // "f-": of an entry's id ("field-" for a member on its class page)
  std::string_view label;            // "function": beside an entry's name; an event shows its event kind's
  std::string_view classFilePrefix;  // "object-": of a class page's file name; empty for other kinds
};

// Every name of one record kind. A member kind has no list, file or page of
// its own: those names are empty for it.
struct RecordKindRow {
  RecordKind kind;
  KindShape shape;
  std::string_view name;          // "function": the tags file's kind, the search script's kind, messages
  std::string_view plural;        // "functions": counts ("3 fields")
  std::string_view jsonKey;       // "functions": the records' array in catalogue.json
  std::string_view textFileName;  // "functions.txt"
  HtmlKindNames html;
  SiteKindNames site;
};

// One row per record kind, in the kinds' order.
// clang-format off
inline constexpr RecordKindRow kRecordKindRows[] = {
    {RecordKind::Function, KindShape::Listed, "function", "functions", "functions", "functions.txt",
     {"Creating Console Functions", "functions.html", "Tomewright - Console Function Index",
      "Console Function Index", "|Console Functions| &nbsp;", "Return to Function Index"},
     {"functions", "Console functions", "f-", "function", ""}},
    {RecordKind::Object, KindShape::Class, "object", "objects", "objects", "objects.txt",
     {"Creating Console Objects", "objects.html", "Tomewright - Console Object Index",
      "Console Object Index", "|Console Objects| &nbsp;", "Return to Object Index"},
     {"objects", "Console objects", "o-", "console object", "object-"}},
    {RecordKind::Datablock, KindShape::Class, "datablock", "datablocks", "datablocks", "datablocks.txt",
     {"Creating Console Datablocks", "datablocks.html", "Tomewright - Console Datablock Index",
      "Console Datablock Index", "|Datablocks| &nbsp;", "Return to Datablock Index"},
     {"datablocks", "Datablocks", "d-", "datablock", "datablock-"}},
    {RecordKind::Event, KindShape::Listed, "event", "events", "events", "events.txt",
     {"Creating Console Events", "events.html", "Tomewright - Console Event Index",
      "Console Events Index", "|Events| &nbsp", "Return to Event Index"},
     {"events", "Console events", "e-", "", ""}},
    {RecordKind::Variable, KindShape::Listed, "variable", "variables", "variables", "vars.txt",
     {"Creating Console Variables", "vars.html", "Tomewright - Console Variables Index",
      "Console Variables Index", "|Variables|", "Return to Variable Index"},
     {"variables", "Console variables", "v-", "variable", ""}},
    {RecordKind::Field, KindShape::Member, "field", "fields", "fields", "",
     {},
     {"", "", "field-", "field", ""}},
    {RecordKind::Method, KindShape::Member, "method", "methods", "methods", "",
     {},
     {"", "", "method-", "method", ""}},
    {RecordKind::Callback, KindShape::Member, "callback", "callbacks", "callbacks", "",
     {},
     {"", "", "callback-", "callback", ""}},
};
// clang-format on

inline constexpr std::size_t kRecordKindCount = sizeof(kRecordKindRows) / sizeof(kRecordKindRows[0]);

// Every row stands at its kind's place, the last kind has one, and each kind
// has its record type.
constexpr bool recordKindRowsInOrder() {
  for (std::size_t i = 0; i < kRecordKindCount; ++i) {
    if (static_cast<std::size_t>(kRecordKindRows[i].kind) != i) return false;
  }
  return static_cast<std::size_t>(RecordKind::Callback) + 1 == kRecordKindCount &&
         std::tuple_size_v<RecordTypes> == kRecordKindCount;
}
static_assert(recordKindRowsInOrder(), "each record kind needs its row and its type, in the kinds' order");

constexpr const RecordKindRow& kindRow(RecordKind kind) {
  return kRecordKindRows[static_cast<std::size_t>(kind)];
}

// Whether records of `kind` belong to a class rather than to a list of their own.
constexpr bool isMemberKind(RecordKind kind) { return kindRow(kind).shape == KindShape::Member; }

// Whether each record of `kind` holds fields and methods.
constexpr bool isClassKind(RecordKind kind) { return kindRow(kind).shape == KindShape::Class; }

// The record type of a kind, and the kind of a record type.
template <RecordKind Kind>
using RecordTypeOf = std::tuple_element_t<static_cast<std::size_t>(Kind), RecordTypes>;

namespace kinds_detail {
template <typename Entry, std::size_t I = 0>
constexpr std::size_t indexOfType() {
  static_assert(I < std::tuple_size_v<RecordTypes>, "not a record type");
  if constexpr (std::is_same_v<Entry, std::tuple_element_t<I, RecordTypes>>) {
    return I;
  } else {
    return indexOfType<Entry, I + 1>();
  }
}
}  // namespace kinds_detail

template <typename Entry>
inline constexpr RecordKind kRecordKindOf = static_cast<RecordKind>(kinds_detail::indexOfType<Entry>());

// The row of a record's kind.
template <typename Entry>
constexpr const RecordKindRow& kindRowOf(const Entry&) {
  return kindRow(kRecordKindOf<Entry>);
}

// Every spelling of one object kind.
struct ObjectKindRow {
  ObjectKind kind;
  std::string_view name;  // "CONOBJECT": every output shows this
};

inline constexpr ObjectKindRow kObjectKindRows[] = {
    {ObjectKind::CONOBJECT, "CONOBJECT"},
    {ObjectKind::NETOBJECT, "NETOBJECT"},
    {ObjectKind::STATIC, "STATIC"},
};

inline constexpr std::size_t kObjectKindCount = sizeof(kObjectKindRows) / sizeof(kObjectKindRows[0]);

constexpr bool objectKindRowsInOrder() {
  for (std::size_t i = 0; i < kObjectKindCount; ++i) {
    if (static_cast<std::size_t>(kObjectKindRows[i].kind) != i) return false;
  }
  return static_cast<std::size_t>(ObjectKind::STATIC) + 1 == kObjectKindCount;
}
static_assert(objectKindRowsInOrder(), "each object kind needs its row, in the kinds' order");

constexpr const ObjectKindRow& kindRow(ObjectKind kind) {
  return kObjectKindRows[static_cast<std::size_t>(kind)];
}

// Every spelling of one event kind.
struct EventKindRow {
  EventKind kind;
  std::string_view name;       // "ClientEvent": catalogue.json
  std::string_view label;      // "Client Event": the HTML entry page and the text file
  std::string_view siteLabel;  // "client event": the reference site, beside the event's name
};

inline constexpr EventKindRow kEventKindRows[] = {
    {EventKind::ClientEvent, "ClientEvent", "Client Event", "client event"},
    {EventKind::NetEvent, "NetEvent", "Net Event", "net event"},
    {EventKind::ServerEvent, "ServerEvent", "Server Event", "server event"},
};

inline constexpr std::size_t kEventKindCount = sizeof(kEventKindRows) / sizeof(kEventKindRows[0]);

constexpr bool eventKindRowsInOrder() {
  for (std::size_t i = 0; i < kEventKindCount; ++i) {
    if (static_cast<std::size_t>(kEventKindRows[i].kind) != i) return false;
  }
  return static_cast<std::size_t>(EventKind::ServerEvent) + 1 == kEventKindCount;
}
static_assert(eventKindRowsInOrder(), "each event kind needs its row, in the kinds' order");

constexpr const EventKindRow& kindRow(EventKind kind) {
  return kEventKindRows[static_cast<std::size_t>(kind)];
}
