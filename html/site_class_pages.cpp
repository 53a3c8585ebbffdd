// Class listings and class pages.
#include "html/site_class_pages.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "html/site_blocks.h"
#include "html/site_layout.h"
#include "html/site_listings.h"
#include "html/site_pages.h"
#include "html/site_text.h"

namespace {

// Writes the page of one class with its fields and methods and adds them
// to the index; `listing` leads back to the class on its listing page.
template <typename Class>
void writeClassPage(SiteOutput& site, const Class& entry, const std::string& fileName, const char* kindText,
                    RecordKind recordKind, const std::string& listing) {
  const Catalogue& catalogue = site.catalogue();
  // The page is registered first because the records of the class and of its members below all
  // need its id.
  const uint32_t pageId = site.addPage(fileName);
  std::string out;
  beginSitePage(out, entry.name);
  out.append("<h1><code>");
  appendHtml(out, entry.name);
  out.append("</code> <span class=\"kind\">");
  out.append(kindText);
  out.append("</span></h1>\n<dl class=\"facts\">\n");
  // The branch is dropped when Class is not ObjectEntry, so a datablock's type needs no `kind`
  // that objectKindText accepts.
  if constexpr (std::is_same_v<Class, ObjectEntry>) {
    appendFact(out, "Object type", objectKindText(entry.kind), false);
  }
  appendFact(out, "Fields", std::to_string(entry.fields.size()), false);
  appendFact(out, "Methods", std::to_string(entry.methods.size()), false);
  appendSourceFact(out, catalogue, entry.source);
  out.append("</dl>\n<p><a href=\"" + listing + "\">Back to the list</a></p>\n");
  // The class's own record has no id within the page, since the whole page is about it. Members
  // give their block's id and a qualified name such as "Widget::spin".
  site.addRecord(entry.name, {}, recordKind, pageId, {}, entry.source);
  const std::string qualifier = entry.name + "::";
  // Counts how often a name has come up so far. A new key starts at 0 and is incremented before
  // use, so two fields "size" get the numbers 1 and 2, and entryId can tell their ids apart. The
  // keys are views of the entries' names, not copies.
  std::unordered_map<std::string_view, uint32_t> seen;
  if (!entry.fields.empty()) {
    out.append("<section aria-labelledby=\"fields\">\n<h2 id=\"fields\">Fields</h2>\n");
    for (const FieldEntry* field = entry.fields.head(); field != nullptr; field = field->next) {
      const std::string id = entryId("field-", field->name, ++seen[field->name]);
      appendFieldBlock(out, catalogue, *field, id, "h3");
      site.addRecord(field->name, qualifier + field->name, RecordKind::Field, pageId, id, field->source);
    }
    out.append("</section>\n");
  }
  // Methods are numbered from 1 again. Without this, a method "size" after a field "size" would
  // get number 2, though the prefixes "field-" and "method-" already keep their ids apart.
  seen.clear();
  if (!entry.methods.empty()) {
    out.append("<section aria-labelledby=\"methods\">\n<h2 id=\"methods\">Methods</h2>\n");
    for (const MethodEntry* method = entry.methods.head(); method != nullptr; method = method->next) {
      const std::string id = entryId("method-", method->name, ++seen[method->name]);
      appendMethodBlock(out, catalogue, *method, id, "h3");
      site.addRecord(method->name, qualifier + method->name, RecordKind::Method, pageId, id, method->source);
    }
    out.append("</section>\n");
  }
  endSitePage(out);
  site.writeFile(fileName, out);
}

// Writes a kind's listing and, from within it, the page of each class. `names` and `sorted` must
// keep the same order, because the index `i` that the listing hands back is used to look up the
// class in `sorted`.
template <typename Class>
void writeClasses(SiteOutput& site, const EntryList<Class>& list, const ListingKind& kind,
                  RecordKind recordKind, const char* filePrefix, const char* kindText) {
  const auto sorted = sortedForSite(list, [](const Class& e) { return e.name; });
  std::vector<std::string_view> names;
  names.reserve(sorted.size());
  for (const Class* entry : sorted) {
    names.push_back(entry->name);
  }
  ListingShow blocks;
  // The lambda holds references to this function's locals, so it must not be called after
  // writeClasses returns. It ignores the listing's page id, because a class's record points to the
  // class's own page.
  blocks.show = [&](std::string& out, std::size_t i, DuplicateCounter::Counts counts, uint32_t,
                    const std::string& listingPage) {
    const Class& entry = *sorted[i];
    const std::string id = entryId(kind.idPrefix, entry.name, counts.exact);
    // The id uses the count of exactly equal names, but the file name uses the case-folded count,
    // since names that differ only in letter case would be one file where case is not told apart.
    const std::string fileName = classFileName(filePrefix, entry.name, counts.folded);
    out.append("<article class=\"entry\" id=\"" + id + "\">\n");
    appendEntryHeading(out, "h3", entry.name, kindText, fileName);
    out.append("<dl class=\"facts\">\n");
    if constexpr (std::is_same_v<Class, ObjectEntry>) {
      appendFact(out, "Object type", objectKindText(entry.kind), false);
    }
    appendFact(out, "Members",
               countText(entry.fields.size(), "field", "fields") + ", " +
                   countText(entry.methods.size(), "method", "methods"),
               false);
    appendSourceFact(out, site.catalogue(), entry.source);
    out.append("</dl>\n</article>\n");
    // Done here because only now is the listing page that holds this class known; the part after
    // "#" must be the id of the article above for the way back to land on it.
    writeClassPage(site, entry, fileName, kindText, recordKind, listingPage + "#" + id);
  };
  writeListing(site, kind, names, blocks);
}

}  // namespace

// The file prefixes "object-" and "datablock-" keep the pages of an object and a datablock with
// the same name apart.
void writeObjectPages(SiteOutput& site) {
  writeClasses(site, site.catalogue().objects, kObjectListing, RecordKind::Object, "object-", "console object");
}

void writeDatablockPages(SiteOutput& site) {
  writeClasses(site, site.catalogue().datablocks, kDatablockListing, RecordKind::Datablock, "datablock-",
               "datablock");
}
