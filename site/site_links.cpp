// Where the reference site's entries stand.
#include "site/site_links.h"

#include <vector>

#include "catalogue/kinds.h"
#include "site/site_layout.h"

namespace {

// Works out the pages again instead of being told them by the writer. The base, the id prefix, the
// keys and the default page limit must therefore match what writeListing is given, or links lead
// to the wrong page.
template <typename Entry, typename KeyOf>
std::vector<std::pair<std::string, std::string>> listingHrefs(const EntryList<Entry>& list,
                                                              std::string_view base,
                                                              std::string_view idPrefix, KeyOf keyOf) {
  const auto sorted = sortedForSite(list, keyOf);
  std::vector<std::string_view> keys;
  keys.reserve(sorted.size());
  for (const Entry* entry : sorted) {
    keys.push_back(keyOf(*entry));
  }
  std::vector<std::pair<std::string, std::string>> hrefs;
  for (const ListingPage& page : planListing(base, keys).pages) {
    for (std::size_t i = page.first; i < page.end; ++i) {
      // The count is fixed at 1 because links go to the first entry of a name; later entries of
      // the same name produce hrefs that add() drops.
      hrefs.emplace_back(sorted[i]->name, page.fileName + "#" + entryId(idPrefix, sorted[i]->name, 1));
    }
  }
  return hrefs;
}

std::string_view nameOf(const std::string& name) { return name; }

}  // namespace

// emplace leaves a name that is already present untouched, so the first href added wins. The order
// of the calls in the constructor thus decides which entry a shared name leads to.
void SiteLinks::add(std::string name, std::string href) { hrefs_.emplace(std::move(name), std::move(href)); }

SiteLinks::SiteLinks(const Catalogue& catalogue) {
  auto addListing = [&](const auto& list, RecordKind kind, auto keyOf) {
    const SiteKindNames& site = kindRow(kind).site;
    for (auto& [name, href] : listingHrefs(list, site.listingName, site.idPrefix, keyOf)) {
      add(std::move(name), std::move(href));
    }
  };
  auto addClasses = [&](const auto& list, RecordKind kind) {
    using Class = std::remove_reference_t<decltype(*list.head())>;
    // Sorted first because DuplicateCounter needs names equal but for case side by side.
    const auto sorted = sortedForSite(list, [](const Class& c) { return nameOf(c.name); });
    DuplicateCounter counter;
    for (const Class* entry : sorted) {
      // The counter has to advance for every class, even one whose name is already linked, since
      // the folded count is part of the file name: "widget" after "Widget" gets
      // "object-widget--2.html".
      const std::string file =
          classFileName(kindRow(kind).site.classFilePrefix, entry->name, counter.next(entry->name).folded);
      add(entry->name, file);
      // Members are found only with their class in front, as "Widget::spin". If two classes share
      // a name, a member that only the second has still gets its link, to the second's page.
      const std::string qualifier = entry->name + "::";
      // Fields are added before methods and callbacks, so a field wins a name they share.
      for (const FieldEntry* m = entry->fields.head(); m != nullptr; m = m->next) {
        add(qualifier + m->name, file + "#" + entryId(kindRow(RecordKind::Field).site.idPrefix, m->name, 1));
      }
      for (const MethodEntry* m = entry->methods.head(); m != nullptr; m = m->next) {
        add(qualifier + m->name, file + "#" + entryId(kindRow(RecordKind::Method).site.idPrefix, m->name, 1));
      }
      for (const CallbackEntry* m = entry->callbacks.head(); m != nullptr; m = m->next) {
        add(qualifier + m->name,
            file + "#" + entryId(kindRow(RecordKind::Callback).site.idPrefix, m->name, 1));
      }
    }
  };
  // From here on the order of the calls is the precedence between kinds.
  addListing(catalogue.functions, RecordKind::Function,
             [](const FunctionEntry& e) { return nameOf(e.name); });
  addClasses(catalogue.objects, RecordKind::Object);
  addClasses(catalogue.datablocks, RecordKind::Datablock);
  addListing(catalogue.events, RecordKind::Event, [](const EventEntry& e) { return nameOf(e.name); });
  // The key without "$" only picks the page; the href is stored under the full name, so a lookup
  // has to include the "$".
  addListing(catalogue.variables, RecordKind::Variable,
             [](const VariableEntry& e) { return variableSortKey(e.name); });
  for (auto& [name, href] :
       listingHrefs(catalogue.globalCallbacks, kCallbackListingBase, kGlobalCallbackIdPrefix,
                    [](const CallbackEntry& e) { return nameOf(e.name); })) {
    add(std::move(name), std::move(href));
  }
}

// The match is exact, case included. The view is copied because the map is searched by
// std::string.
std::string SiteLinks::hrefOf(std::string_view name) const {
  const auto found = hrefs_.find(std::string(name));
  return found == hrefs_.end() ? std::string() : found->second;
}
