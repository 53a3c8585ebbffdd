// Unattached members, grouped by owner.
#include "html/site_unattached.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/site_blocks.h"
#include "html/site_details.h"
#include "html/site_layout.h"
#include "html/site_listings.h"
#include "html/site_text.h"

namespace {

// One member whose owner names no class.
struct Unattached {
  // Points into the entry itself, so the catalogue must outlive the list. Of the two pointers
  // below exactly one is set, and a null `field` marks a method.
  const std::string* owner;
  const FieldEntry* field;
  const MethodEntry* method;
};

}  // namespace

// Puts fields and methods into one list, sorts it by owner and lets writeListing page it, with one
// callback for the rows and one for the owner headings.
void writeUnattachedListing(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  std::vector<Unattached> members;
  members.reserve(catalogue.unattachedFields.size() + catalogue.unattachedMethods.size());
  for (const FieldEntry* e = catalogue.unattachedFields.head(); e != nullptr; e = e->next) {
    members.push_back({&e->owner, e, nullptr});
  }
  for (const MethodEntry* e = catalogue.unattachedMethods.head(); e != nullptr; e = e->next) {
    members.push_back({&e->owner, nullptr, e});
  }
  // Owners in the site's order; one owner's members together, fields
  // before methods, each in the order they were found.
  std::stable_sort(members.begin(), members.end(), [](const Unattached& a, const Unattached& b) {
    if (sitesBefore(*a.owner, *b.owner)) {
      return true;
    }
    if (sitesBefore(*b.owner, *a.owner)) {
      return false;
    }
    // Reached when the site's order holds two owners equal. Comparing the bytes keeps each
    // spelling's members together; mixed, they would repeat the heading and restart the id counts.
    return *a.owner < *b.owner;
  });
  // Parallel to `members`: the index the callbacks get is used on `members`, so neither may be
  // reordered from here on.
  std::vector<std::string_view> owners;
  owners.reserve(members.size());
  for (const Unattached& member : members) {
    owners.push_back(*member.owner);
  }
  // The last owner given a heading, and below it the name counts for that owner's ids. Both
  // callbacks share them, so an entry's group call has to come before its show call.
  const std::string* currentOwner = nullptr;
  std::unordered_map<std::string, uint32_t> seen;
  ListingShow blocks;
  blocks.show = [&](std::string& out, RowTable& table, std::size_t i, DuplicateCounter::Counts,
                    uint32_t pageId, const std::string& pageFile) {
    const Unattached& m = members[i];
    const bool isField = m.field != nullptr;
    const std::string& name = isField ? m.field->name : m.method->name;
    std::string id(kindRow(isField ? RecordKind::Field : RecordKind::Method).site.idPrefix);
    appendIdForm(id, *m.owner);
    // The "f" or "m" in the key counts fields and methods apart, so a field and a method both
    // named "size" are each number 1; their ids differ by the prefix. A second field "size" of the
    // same owner is number 2.
    id = entryId(id + "--", name, ++seen[std::string(isField ? "f" : "m") + name]);
    const std::string qualified = *m.owner + "::" + name;
    if (isField) {
      table.use(out, kFieldColumns);
      appendFieldRow(out, catalogue, *m.field, id);
      appendDetailsRow(out, site, shownEntry(*m.field, {}, qualified, kindRow(RecordKind::Field).name, pageFile + "#" + id),
                       columnCount(kFieldColumns));
      site.addRecord(name, qualified, RecordKind::Field, pageId, id, m.field->source, summaryOf(docOf(*m.field)));
    } else {
      table.use(out, kMethodColumns);
      appendMethodRow(out, catalogue, *m.method, id);
      appendDetailsRow(out, site, shownEntry(*m.method, {}, qualified, kindRow(RecordKind::Method).name, pageFile + "#" + id),
                       columnCount(kMethodColumns));
      site.addRecord(name, qualified, RecordKind::Method, pageId, id, m.method->source,
                     summaryOf(docOf(*m.method)));
    }
  };
  blocks.group = [&](std::string& out, std::size_t i, bool firstOnPage) {
    const Unattached& m = members[i];
    if (currentOwner == nullptr || *currentOwner != *m.owner) {
      currentOwner = m.owner;
      // Cleared only for a new owner. When an owner runs on to the next page, the heading is
      // repeated but the counts go on.
      seen.clear();
    } else if (!firstOnPage) {
      return;
    }
    out.append("<h3>Owner <code>");
    appendHtml(out, *m.owner);
    out.append("</code> <span class=\"kind\">names no class</span></h3>\n");
  };
  writeListing(site, kUnattachedListing, owners, owners, blocks);
}
