// The layout of the reference site: the order of entries, how a kind's
// listing is cut into pages, and the ids and file names of entries, unique
// and stable whatever names the source tree holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/ascii.h"
#include "catalogue/entry_list.h"

// The most entries one listing page holds.
inline constexpr std::size_t kSitePageLimit = 2000;

// The initial a name is listed under: its first byte folded when that is an
// ASCII letter, '#' otherwise (the empty name included).
char initialOf(std::string_view name);

// What a variable is sorted and lettered by: its name after the "$" every
// console variable begins with.
std::string_view variableSortKey(std::string_view name);

// True when `a` comes before `b` in the site's order: names under '#' first,
// then by bytes with ASCII letters folded to lower case.
bool sitesBefore(std::string_view a, std::string_view b);

// The entries of `list` in the site's order of `keyOf(entry)`; entries whose
// keys tie keep the list's order.
template <typename Entry, typename KeyOf>
std::vector<const Entry*> sortedForSite(const EntryList<Entry>& list, KeyOf keyOf) {
  std::vector<const Entry*> sorted;
  sorted.reserve(list.size());
  for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
    sorted.push_back(entry);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Entry* a, const Entry* b) { return sitesBefore(keyOf(*a), keyOf(*b)); });
  return sorted;
}

// One page of a kind's listing: the entries at positions [first, end) of the
// site's order.
struct ListingPage {
  std::string fileName;
  char initial = 0;     // 0 on the one page of a kind that is not split
  uint32_t number = 0;  // 1, 2, ... when the initial is spread over numbered pages; else 0
  std::size_t first = 0;
  std::size_t end = 0;
};

// The entries of one initial: positions [first, end) and their pages.
struct ListingInitial {
  char initial = '#';
  std::size_t first = 0;
  std::size_t end = 0;
  std::size_t firstPage = 0;  // index into ListingPlan::pages
  std::size_t pageCount = 0;
};

// How a kind's listing is cut. Up to `limit` entries: one page, "BASE.html".
// More: "BASE.html" is a hub linking one page per initial, "BASE-a.html"
// (under '#': "BASE-other.html"), and an initial of more than `limit` entries
// is spread over "BASE-a-1.html", "BASE-a-2.html", ... of `limit` each, the
// last holding the rest.
struct ListingPlan {
  std::string hubFileName;
  bool split = false;
  std::vector<ListingInitial> initials;  // in the site's order, '#' first
  std::vector<ListingPage> pages;
};

// The plan for `names`, which are in the site's order.
ListingPlan planListing(std::string_view base, const std::vector<std::string_view>& names,
                        std::size_t limit = kSitePageLimit);

// Numbers the entries of one kind met in the site's order, where all names
// equal but for case come together: how many entries so far have exactly
// this name, and how many have this name but for case.
class DuplicateCounter {
 public:
  struct Counts {
    uint32_t exact = 0;   // 1 for the first entry of exactly this name
    uint32_t folded = 0;  // 1 for the first entry of this name but for case
  };
  Counts next(std::string_view name);

 private:
  std::string runName_;
  uint32_t runCount_ = 0;
  std::vector<std::pair<std::string, uint32_t>> exact_;
};

// The id of an entry: `prefix`, the name's id form, and "--N" for the Nth
// entry (N > 1) of exactly that name.
std::string entryId(std::string_view prefix, std::string_view name, uint32_t exactCount);

// The page file name of a class: `prefix`, the name's id form (a long one
// cut, with "--" and a hash of the whole name), "--N" for the Nth class (N > 1) of the
// name but for case, so that no two differ only in case, then ".html".
std::string classFileName(std::string_view prefix, std::string_view name, uint32_t foldedCount);
