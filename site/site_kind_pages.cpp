// Function, event and variable listings.
#include "site/site_kind_pages.h"

#include <string_view>
#include <vector>

#include "site/site_blocks.h"
#include "site/site_details.h"
#include "site/site_layout.h"
#include "site/site_listings.h"

namespace {

// Variables sort without their "$", so "$pref" is listed under "p", while the row, the id and the
// index record still use the full name.
std::string_view variableKey(const VariableEntry& entry) { return variableSortKey(entry.name); }

// Returns a view into the string it is given, so callers must pass a name that outlives the view,
// never a temporary.
std::string_view nameKey(const std::string& name) { return name; }

// Writes the listing of `list`, sorted by `keyOf(entry)`: each entry's row
// by `append` into a table of `columns`, and its index record of kind
// `recordKind`.
template <typename Entry, typename KeyOf, typename Append>
void writeSimpleListing(SiteOutput& site, const EntryList<Entry>& list, const ListingKind& kind,
                        const RowColumns& columns, KeyOf keyOf, Append append) {
  const RecordKind recordKind = kRecordKindOf<Entry>;
  // Positions tie everything together: sorted[i], keys[i] and names[i] belong to the same entry.
  // Both vectors of views point into names held by the catalogue's entries, which have to stay
  // unchanged until the listing is written.
  const auto sorted = sortedForSite(list, keyOf);
  std::vector<std::string_view> keys;
  std::vector<std::string_view> names;
  keys.reserve(sorted.size());
  names.reserve(sorted.size());
  for (const Entry* entry : sorted) {
    keys.push_back(keyOf(*entry));
    names.push_back(entry->name);
  }
  ListingShow blocks;
  // Captures the locals by reference, which holds because writeListing calls it only before
  // returning, while `sorted` is still alive.
  blocks.show = [&](std::string& out, RowTable& table, std::size_t i, DuplicateCounter::Counts counts,
                    uint32_t pageId, const std::string& pageFile) {
    const Entry& entry = *sorted[i];
    // The exact count keeps ids apart: a second "spin" with prefix "f-" becomes "f-spin--2".
    const std::string id = entryId(kind.idPrefix, entry.name, counts.exact);
    table.use(out, columns);
    append(out, site, entry, id);
    if (entry.details != nullptr) {
      // The details go in a row of their own below the entry's, told the table's column count.
      appendDetailsRow(out, site,
                       shownEntry(entry, {}, entry.name, kindRow(recordKind).name, pageFile + "#" + id),
                       columnCount(columns));
    }
    // The record takes the same page id and entry id as the row just appended, so that the index
    // leads to that row.
    site.addRecord(entry.name, {}, recordKind, pageId, id, entry.source, summaryOf(docOf(entry)),
                   siteMarkOf(entry));
  };
  writeListing(site, kind, keys, names, blocks);
}

}  // namespace

void writeFunctionListing(SiteOutput& site) {
  writeSimpleListing(
      site, site.catalogue().functions, listingOf(RecordKind::Function), kFunctionColumns,
      [](const FunctionEntry& e) { return nameKey(e.name); }, appendFunctionRow);
}

void writeEventListing(SiteOutput& site) {
  writeSimpleListing(
      site, site.catalogue().events, listingOf(RecordKind::Event), kEventColumns,
      [](const EventEntry& e) { return nameKey(e.name); }, appendEventRow);
}

void writeVariableListing(SiteOutput& site) {
  writeSimpleListing(site, site.catalogue().variables, listingOf(RecordKind::Variable), kVariableColumns,
                     variableKey, appendVariableRow);
}

void writeCallbackListing(SiteOutput& site) {
  // Without this return an empty list would still give a page, since planListing plans one page
  // even for no names.
  if (site.catalogue().globalCallbacks.empty()) {
    return;
  }
  writeSimpleListing(
      site, site.catalogue().globalCallbacks, kCallbackListing, kGlobalCallbackColumns,
      [](const CallbackEntry& e) { return nameKey(e.name); }, appendGlobalCallbackRow);
}
