// Unattached members, grouped by owner.
#include "site/site_unattached.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "site/site_blocks.h"
#include "site/site_details.h"
#include "site/site_layout.h"
#include "site/site_listings.h"
#include "site/site_output.h"
#include "site/site_text.h"

namespace {

// One member whose owner names no class.
struct Unattached {
  // Points into the catalogue's entry, so the catalogue has to outlive the members. One of the
  // three pointers below is set, and which one decides the row that is written.
  const std::string* owner;
  const FieldEntry* field = nullptr;
  const MethodEntry* method = nullptr;
  const CallbackEntry* callback = nullptr;
};

}  // namespace

// Gathers the three unattached lists into one vector, sorts it by owner and gives writeListing two
// callbacks: `group` writes an owner's heading and `show` writes a member's row, its details row
// and its search record.
void writeUnattachedListing(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  std::vector<Unattached> members;
  members.reserve(catalogue.unattachedFields.size() + catalogue.unattachedMethods.size() +
                  catalogue.unattachedCallbacks.size());
  for (const FieldEntry* e = catalogue.unattachedFields.head(); e != nullptr; e = e->next) {
    members.push_back({&e->owner, e, nullptr, nullptr});
  }
  for (const MethodEntry* e = catalogue.unattachedMethods.head(); e != nullptr; e = e->next) {
    members.push_back({&e->owner, nullptr, e, nullptr});
  }
  for (const CallbackEntry* e = catalogue.unattachedCallbacks.head(); e != nullptr; e = e->next) {
    members.push_back({&e->owner, nullptr, nullptr, e});
  }
  // Owners in the site's order; one owner's members together, fields
  // before methods before callbacks, each in the order they were found.
  std::stable_sort(members.begin(), members.end(), [](const Unattached& a, const Unattached& b) {
    // Two different owners may rank alike under sitesBefore. The plain comparison at the end then
    // parts them; without it their members could mix and an owner's heading would come up more
    // than once.
    if (sitesBefore(*a.owner, *b.owner)) {
      return true;
    }
    if (sitesBefore(*b.owner, *a.owner)) {
      return false;
    }
    return *a.owner < *b.owner;
  });
  // Runs parallel to `members`: the index that the callbacks receive counts in both.
  std::vector<std::string_view> owners;
  owners.reserve(members.size());
  for (const Unattached& member : members) {
    owners.push_back(*member.owner);
  }
  // Both callbacks share this owner and the counts in `seen`. They rely on ascending indexes and
  // on `group` running before `show` for a member, because `group` clears the counts when the
  // owner changes.
  const std::string* currentOwner = nullptr;
  std::unordered_map<std::string, uint32_t> seen;
  ListingShow blocks;
  blocks.show = [&](std::string& out, RowTable& table, std::size_t i, DuplicateCounter::Counts,
                    uint32_t pageId, const std::string& pageFile) {
    const Unattached& m = members[i];
    // Generic over the three entry types: the record kind follows from the member's type, and the
    // caller supplies the columns and the row writer that go with it.
    auto show = [&](const auto& member, const RowColumns& columns, auto appendRow) {
      const RecordKind kind = kRecordKindOf<std::decay_t<decltype(member)>>;
      const RecordKindRow& row = kindRow(kind);
      std::string id(row.site.idPrefix);
      appendIdForm(id, *m.owner);
      // The count is kept per kind and name, so a field and a method of one name do not number
      // each other. The second method "haunt" of owner "Missing" gets "method-Missing--haunt--2".
      id = entryId(id + "--", member.name, ++seen[std::string(row.name) + ":" + member.name]);
      const std::string qualified = *m.owner + "::" + member.name;
      table.use(out, columns);
      appendRow(out, site, member, id);
      if (member.details != nullptr) {
        appendDetailsRow(out, site, shownEntry(member, {}, qualified, row.name, pageFile + "#" + id),
                         columnCount(columns));
      }
      site.addRecord(member.name, qualified, kind, pageId, id, member.source, summaryOf(docOf(member)));
    };
    if (m.field != nullptr) {
      // A field's type links to the enumeration it refers to, with the newer forms read.
      show(
          *m.field, kFieldColumns,
          [&site](std::string& page, const SiteOutput& from, const FieldEntry& field, const std::string& id) {
            appendLinkedFieldRow(
                page, from, field, id,
                from.settings().newerForms ? site.classes().enumPageOf(field.type) : std::string());
          });
    } else if (m.method != nullptr) {
      show(*m.method, kMethodColumns, appendMethodRow);
    } else {
      show(*m.callback, kCallbackColumns, appendCallbackRow);
    }
  };
  blocks.group = [&](std::string& out, std::size_t i, bool firstOnPage) {
    const Unattached& m = members[i];
    // A heading is due for a new owner and also at the top of a page that begins in the middle of
    // an owner. In the second case `seen` is kept, so the numbering of duplicates runs on across
    // pages.
    if (currentOwner == nullptr || *currentOwner != *m.owner) {
      currentOwner = m.owner;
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
