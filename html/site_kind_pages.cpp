// Function, event and variable listings.
#include "html/site_kind_pages.h"

#include <string_view>
#include <vector>

#include "html/site_blocks.h"
#include "html/site_layout.h"
#include "html/site_listings.h"

namespace {

// The names of `sorted`, in their order.
template <typename Entry>
std::vector<std::string_view> namesOf(const std::vector<const Entry*>& sorted) {
  // The result holds views into the entries' names, so the entries must outlive it.
  std::vector<std::string_view> names;
  names.reserve(sorted.size());
  for (const Entry* entry : sorted) {
    names.push_back(entry->name);
  }
  return names;
}

// Writes the listing of `list`: each entry's block by `append` and its
// index record of kind `recordKind`.
template <typename Entry, typename Append>
void writeSimpleListing(SiteOutput& site, const EntryList<Entry>& list, const ListingKind& kind,
                        RecordKind recordKind, Append append) {
  const auto sorted = sortedForSite(list, [](const Entry& e) { return e.name; });
  ListingShow blocks;
  // Captures `sorted` and `append` by reference, so it may run only while this function does. The
  // last parameter, the listing page's name, is needed by the class listings and unused here.
  blocks.show = [&](std::string& out, std::size_t i, DuplicateCounter::Counts counts, uint32_t pageId,
                    const std::string&) {
    const Entry& entry = *sorted[i];
    // The block and the index record must get the same id, or a search result would miss its
    // entry. The count of equal names lets a repeated name have an id of its own.
    const std::string id = entryId(kind.idPrefix, entry.name, counts.exact);
    append(out, site.catalogue(), entry, id);
    site.addRecord(entry.name, {}, recordKind, pageId, id, entry.source);
  };
  // The names go in the order of `sorted`, so that index `i` in the lambda means the same entry.
  writeListing(site, kind, namesOf(sorted), blocks);
}

}  // namespace

void writeFunctionListing(SiteOutput& site) {
  writeSimpleListing(site, site.catalogue().functions, kFunctionListing, RecordKind::Function,
                     appendFunctionBlock);
}

void writeEventListing(SiteOutput& site) {
  writeSimpleListing(site, site.catalogue().events, kEventListing, RecordKind::Event, appendEventBlock);
}

// Variables are sorted and given ids by `name`, not by the `fileName` that the entry pages use.
void writeVariableListing(SiteOutput& site) {
  writeSimpleListing(site, site.catalogue().variables, kVariableListing, RecordKind::Variable,
                     appendVariableBlock);
}
