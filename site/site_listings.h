// The kind listings of the reference site: a kind's entries in the site's
// order on one page, or cut by initial and into numbered pages behind a
// hub, each page with its letter bar and, when numbered, its pager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/kinds.h"
#include "site/site_blocks.h"
#include "site/site_layout.h"
#include "site/site_output.h"

// What tells the kind listings apart.
struct ListingKind {
  std::string_view base;      // file name stem of the listing pages
  std::string_view title;     // page title and heading
  std::string_view noun;      // "functions", for counts
  std::string_view idPrefix;  // of each entry's id on the listing
};

// The listing of a record kind, as its row names it.
constexpr ListingKind listingOf(RecordKind kind) {
  const RecordKindRow& row = kindRow(kind);
  return {row.site.listingName, row.site.listingTitle, row.plural, row.site.idPrefix};
}

// The listing of the global callbacks.
inline constexpr ListingKind kCallbackListing = {kCallbackListingBase, kCallbackListingTitle,
                                                 kindRow(RecordKind::Callback).plural,
                                                 kGlobalCallbackIdPrefix};

// The listing of the members whose owner names no class, which are of no
// kind of their own.
inline constexpr ListingKind kUnattachedListing = {"unattached", "Unattached members", "members", "u-"};

// "3 functions", "1 field".
std::string countText(std::size_t count, std::string_view singular, std::string_view plural);

// How a listing shows its entries. `show(out, table, i, counts, pageId,
// pageFile)` appends the row of the entry at position `i` of the order,
// numbered among its duplicates, on the page `pageFile` (numbered `pageId`
// in the index), into a table of `table`; `group(out, i, firstOnPage)`,
// when set, may append a heading before an entry (the owner on the
// unattached page).
struct ListingShow {
  std::function<void(std::string&, RowTable&, std::size_t, DuplicateCounter::Counts, uint32_t,
                     const std::string&)>
      show;
  std::function<void(std::string&, std::size_t, bool)> group;
};

// Writes the listing of one kind: `keys` are what its entries are sorted,
// cut into pages and numbered among duplicates by, in the site's order;
// `names` what the hub shows for them.
void writeListing(SiteOutput& site, const ListingKind& kind, const std::vector<std::string_view>& keys,
                  const std::vector<std::string_view>& names, const ListingShow& blocks);
