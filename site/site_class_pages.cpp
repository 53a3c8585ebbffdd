// Class listings and class pages.
#include "site/site_class_pages.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "site/site_blocks.h"
#include "site/site_classes.h"
#include "site/site_details.h"
#include "site/site_layout.h"
#include "site/site_listings.h"
#include "site/site_pages.h"
#include "site/site_text.h"

namespace {

// The members of `list` in the site's order of their names, ties in the
// list's order.
template <typename Member>
std::vector<const Member*> sortedMembers(const EntryList<Member>& list) {
  // The spelled-out return type makes the lambda give a view of the member's own name; a deduced
  // one would return a copy. The result points into `list`, which must outlive it.
  return sortedForSite(list, [](const Member& m) -> std::string_view { return m.name; });
}

// One section of a class page: its members' rows, each numbered among the
// members of its name, and their index records. The section's id is the
// kind's plural ("fields"), its heading that capitalised.
template <typename Member, typename AppendRow>
void appendSection(std::string& out, SiteOutput& site, const EntryList<Member>& list,
                   const RowColumns& columns, uint32_t pageId, const std::string& fileName,
                   std::string_view owner, const std::string& qualifier, AppendRow appendRow) {
  // A class without members of this kind gets no section at all, not even a heading.
  if (list.empty()) {
    return;
  }
  const RecordKind recordKind = kRecordKindOf<Member>;
  const RecordKindRow& row = kindRow(recordKind);
  out.append("<section aria-labelledby=\"");
  out.append(row.plural);
  out.append("\">\n<h2 id=\"");
  out.append(row.plural);
  out.append("\">");
  out.append(capitalised(row.plural));
  out.append("</h2>\n");
  RowTable table;
  table.use(out, columns);
  // Counts the members of each name so far. The keys are views of the members' names, so the list
  // must not change while the rows are written.
  std::unordered_map<std::string_view, uint32_t> seen;
  for (const Member* member : sortedMembers(list)) {
    // The count is raised before use, so the first member of a name gets 1 and the next of that
    // name 2, in sorted order. The row, the details' address and the index record all take this
    // one id; they must agree or links miss the row.
    const std::string id = entryId(row.site.idPrefix, member->name, ++seen[member->name]);
    appendRow(out, site, *member, id);
    if (member->details != nullptr) {
      appendDetailsRow(out, site,
                       shownEntry(*member, owner, qualifier + member->name, row.name, fileName + "#" + id),
                       columnCount(columns));
    }
    site.addRecord(member->name, qualifier + member->name, recordKind, pageId, id, member->source,
                   summaryOf(docOf(*member)));
  }
  table.close(out);
  out.append("</section>\n");
}

// Writes the page of one class with its fields and methods and adds them
// to the index; `listing` leads back to the class on its listing page.
template <typename Class>
void writeClassPage(SiteOutput& site, const Class& entry, const std::string& fileName,
                    const std::string& listing) {
  const RecordKind recordKind = kRecordKindOf<Class>;
  // The page is registered first because the records of the class and of its members all need its
  // id.
  const uint32_t pageId = site.addPage(fileName);
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), entry.name);
  out.append("<h1><code>");
  appendHtml(out, entry.name);
  out.append("</code> <span class=\"kind\">");
  out.append(kindRow(recordKind).site.label);
  out.append("</span></h1>\n");
  if (site.settings().newerForms) {
    appendClassPlace(out, site, entry.name);
  }
  if (entry.details != nullptr) {
    appendClassDescription(out, site,
                           shownEntry(entry, entry.name, entry.name, kindRow(recordKind).name, fileName));
  }
  out.append("<dl class=\"facts\">\n");
  // Settled at compile time, so entry.kind is only needed on ObjectEntry; an ordinary `if` would
  // require it of every class type.
  if constexpr (std::is_same_v<Class, ObjectEntry>) {
    appendFact(out, "Object type", kindRow(entry.kind).name, false);
  }
  appendFact(out, "Fields", std::to_string(entry.fields.size()), false);
  appendFact(out, "Methods", std::to_string(entry.methods.size()), false);
  // Unlike fields and methods, which are shown even at zero, callbacks are mentioned only when
  // there are some.
  if (!entry.callbacks.empty()) {
    appendFact(out, capitalised(kindRow(RecordKind::Callback).plural), std::to_string(entry.callbacks.size()),
               false);
  }
  appendSourceFact(out, site, entry.source);
  out.append("</dl>\n<p><a href=\"" + listing + "\">Back to the list</a></p>\n");
  // The empty qualified name and empty id set the class's record apart from its members' records:
  // it stands for the page as a whole, not for a row on it.
  site.addRecord(entry.name, {}, recordKind, pageId, {}, entry.source, summaryOf(docOf(entry)));
  const std::string qualifier = entry.name + "::";
  // A field's type links to the enumeration it refers to, with the newer forms read.
  appendSection(
      out, site, entry.fields, kFieldColumns, pageId, fileName, entry.name, qualifier,
      [&site](std::string& page, const SiteOutput& from, const FieldEntry& field, const std::string& id) {
        // The page name is a temporary string passed as a view. It lives until this call ends,
        // which is enough because the row function only appends it. An empty string leaves the
        // type unlinked.
        appendLinkedFieldRow(
            page, from, field, id,
            from.settings().newerForms ? site.classes().enumPageOf(field.type) : std::string());
      });
  appendSection(out, site, entry.methods, kMethodColumns, pageId, fileName, entry.name, qualifier,
                appendMethodRow);
  appendSection(out, site, entry.callbacks, kCallbackColumns, pageId, fileName, entry.name, qualifier,
                appendCallbackRow);
  if (site.settings().newerForms) {
    appendInheritedMembers(out, site, entry.name);
  }
  endSitePage(out);
  site.writeFile(fileName, out);
}

// These two overloads let the writeClasses template call one name for either class type and still
// get the row that fits its columns.
void appendClassRow(std::string& out, const SiteOutput& site, const ObjectEntry& entry, const std::string& id,
                    const std::string& page) {
  appendObjectRow(out, site, entry, id, page);
}

void appendClassRow(std::string& out, const SiteOutput& site, const DatablockEntry& entry,
                    const std::string& id, const std::string& page) {
  appendDatablockRow(out, site, entry, id, page);
}

template <typename Class>
void writeClasses(SiteOutput& site, const EntryList<Class>& list, const RowColumns& columns) {
  const RecordKindRow& row = kindRow(kRecordKindOf<Class>);
  const ListingKind kind = listingOf(row.kind);
  const auto sorted = sortedForSite(list, [](const Class& e) -> std::string_view { return e.name; });
  std::vector<std::string_view> names;
  names.reserve(sorted.size());
  for (const Class* entry : sorted) {
    // Names are kept in the order of `sorted`, so the index handed to the callback below picks the
    // matching entry.
    names.push_back(entry->name);
  }
  ListingShow blocks;
  // Captures the locals by reference, so it is valid only while this function runs; writeListing
  // is called before they go.
  blocks.show = [&](std::string& out, RowTable& table, std::size_t i, DuplicateCounter::Counts counts,
                    uint32_t, const std::string& listingPage) {
    const Class& entry = *sorted[i];
    // The row's id is numbered by the exact count and the file name by the folded one. The two can
    // differ for the same entry, so they are not interchangeable.
    const std::string id = entryId(kind.idPrefix, entry.name, counts.exact);
    const std::string fileName = classFileName(row.site.classFilePrefix, entry.name, counts.folded);
    table.use(out, columns);
    appendClassRow(out, site, entry, id, fileName);
    // The class page is written while its listing is being built, since the listing page's name
    // and the row's id, which form the link back, are both known here. It fills a string of its
    // own and leaves `out` alone.
    writeClassPage(site, entry, fileName, listingPage + "#" + id);
  };
  writeListing(site, kind, names, names, blocks);
}

}  // namespace

// The column set must fit the appendClassRow overload for the list's entry type, or header and
// cells would not line up.
void writeObjectPages(SiteOutput& site) { writeClasses(site, site.catalogue().objects, kObjectColumns); }

void writeDatablockPages(SiteOutput& site) {
  writeClasses(site, site.catalogue().datablocks, kDatablockColumns);
}
