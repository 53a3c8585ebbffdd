// Where each entry of the reference site stands, for links that a doc makes
// to entries by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <cstddef>
#include <type_traits>

#include "catalogue/catalogue.h"
#include "catalogue/kinds.h"

// Script callbacks have no record kind of their own in the other outputs;
// the site shows them as one: their names, and the number the search index
// gives them, after the record kinds' numbers.
inline constexpr std::string_view kCallbackWord = "callback";
inline constexpr std::string_view kCallbackPlural = "callbacks";
inline constexpr std::string_view kCallbackIdPrefix = "callback-";  // a callback's row on its class page
inline constexpr std::size_t kCallbackIndexKind = kRecordKindCount;

// The listing of the global callbacks: its stem, title and ids' prefix.
inline constexpr std::string_view kCallbackListingBase = "callbacks";
inline constexpr std::string_view kCallbackListingTitle = "Script callbacks";
inline constexpr std::string_view kGlobalCallbackIdPrefix = "c-";

// What the site calls the entries of one type: a record kind's names from
// its row, or the callbacks'.
struct SiteEntryKind {
  std::string_view name;      // "method": the search results' and the Groups page's word
  std::string_view plural;    // "methods": a class page's section id
  std::string_view idPrefix;  // "method-": of a member's row on its class page, or an entry's on its listing
  std::size_t indexKind;      // its number in the search index
};

template <typename Entry>
constexpr SiteEntryKind siteKindOf() {
  if constexpr (std::is_same_v<Entry, CallbackEntry>) {
    return {kCallbackWord, kCallbackPlural, kCallbackIdPrefix, kCallbackIndexKind};
  } else {
    constexpr RecordKind kind = kRecordKindOf<Entry>;
    return {kindRow(kind).name, kindRow(kind).plural, kindRow(kind).site.idPrefix,
            static_cast<std::size_t>(kind)};
  }
}

// The href of the first entry of each name and of each Class::member, laid
// out as the site writes them: the kinds' listings cut into pages by the
// same plan, classes on their pages, members by their rows' ids.
class SiteLinks {
 public:
  explicit SiteLinks(const Catalogue& catalogue);

  // The href of the entry `name` names ("echo", "Widget", "Widget::spin"),
  // or an empty text when it names none. Where two kinds share a name, the
  // earlier kind wins: functions, objects, datablocks, events, variables,
  // global callbacks.
  std::string hrefOf(std::string_view name) const;

 private:
  void add(std::string name, std::string href);

  std::unordered_map<std::string, std::string> hrefs_;
};
