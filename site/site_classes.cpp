// Class chains, subclasses, inherited members, the hierarchy page and the
// enumeration pages of the reference site.
#include "site/site_classes.h"

#include <algorithm>
#include <type_traits>
#include <unordered_set>

#include "catalogue/kinds.h"
#include "catalogue/page_names.h"
#include "site/site_blocks.h"
#include "site/site_details.h"
#include "site/site_layout.h"
#include "site/site_listings.h"
#include "site/site_output.h"
#include "site/site_pages.h"
#include "site/site_search_index.h"
#include "site/site_text.h"

namespace {

// File names of enumeration pages begin with this, and classFileName adds the name and a number
// for repeats: a first CameraMode gets enum-CameraMode.html, a later cameramode
// enum-cameramode--2.html.
constexpr std::string_view kEnumFilePrefix = "enum-";
constexpr std::string_view kValueIdPrefix = "value-";
// U+2190 LEFTWARDS ARROW between a class and its parent.
constexpr std::string_view kParentArrow = " \xE2\x86\x90 ";

// Adds the pages of one kind of class to the shared map. The map holds pointers into the
// catalogue's entries and views of their names, so the catalogue must outlive it.
template <typename Class>
void addClassPages(std::unordered_map<std::string_view, ClassPage>& pages, const EntryList<Class>& list,
                   RecordKind kind) {
  const auto sorted = sortedForSite(list, [](const Class& c) -> std::string_view { return c.name; });
  DuplicateCounter counter;
  for (const Class* entry : sorted) {
    // The counter is new for each call, so objects and datablocks are numbered apart. The folded
    // count treats names equal but for case as repeats, which keeps their file names distinct even
    // where the file system ignores case. An entry that emplace later drops still uses up its
    // number.
    const uint32_t folded = counter.next(entry->name).folded;
    ClassPage page;
    page.file = classFileName(kindRow(kind).site.classFilePrefix, entry->name, folded);
    // Exactly one of the two pointers is set. Code that gets a ClassPage tests object and
    // otherwise dereferences datablock without a check.
    if constexpr (std::is_same_v<Class, ObjectEntry>) {
      page.object = entry;
    } else {
      page.datablock = entry;
    }
    // Sorting keeps the list's order among equal names: the first kept is
    // the first of its name, objects before datablocks, as members go to them.
    pages.emplace(entry->name, std::move(page));
  }
}

// The href of a class name: its page, else (an event) its row on a listing;
// empty for a name that is no class.
std::string classHref(SiteOutput& site, std::string_view name) {
  const ClassPage* page = site.classes().classPageOf(name);
  if (page != nullptr) {
    return page->file;
  }
  // linkOf is asked only about names the hierarchy knows as classes, so a parent's name that some
  // other kind of entry happens to bear gets no misleading link.
  return site.classes().hierarchy().isClass(name) ? site.linkOf(name) : std::string();
}

// A name without an href is still written, escaped but unlinked, so a chain or tree keeps a parent
// that is not registered.
void appendClassLink(std::string& out, SiteOutput& site, std::string_view name) {
  const std::string href = classHref(site, name);
  if (href.empty()) {
    appendHtml(out, name);
    return;
  }
  out.append("<a href=\"");
  appendHtml(out, href);
  out.append("\">");
  appendHtml(out, name);
  out.append("</a>");
}

// The names in the site's order.
std::vector<std::string_view> inSiteOrder(std::vector<std::string_view> names) {
  // The sort is stable, so names that sitesBefore ranks as equal keep the order the hierarchy gave
  // them.
  std::stable_sort(names.begin(), names.end(),
                   [](std::string_view a, std::string_view b) { return sitesBefore(a, b); });
  return names;
}

// One member of an ancestor shown as inherited.
struct InheritedMember {
  // The views borrow from the catalogue and the kind table, while href is composed for each row
  // and therefore owned. The type is a field's type, or the return type of a method or callback.
  std::string_view name;
  std::string_view kind;
  std::string_view type;
  std::string href;
};

// The members of `list` in the order of the class page, each with the id
// of its row there, for which `keep` holds.
template <typename Member, typename Keep>
void addInherited(std::vector<InheritedMember>& out, const EntryList<Member>& list, const std::string& file,
                  Keep keep) {
  const RecordKindRow& row = kindRow(kRecordKindOf<Member>);
  std::unordered_map<std::string_view, uint32_t> seen;
  for (const Member* member :
       sortedForSite(list, [](const Member& m) -> std::string_view { return m.name; })) {
    // Counts the repeats of exactly this name in sorted order, starting at 1. A second overload
    // gets 2, so its link leads to the second row of that name on the ancestor's page. This holds
    // only while both pages sort and count alike.
    const uint32_t exact = ++seen[member->name];
    if (!keep(member->name)) {
      continue;
    }
    std::string_view type;
    if constexpr (std::is_same_v<Member, FieldEntry>) {
      type = member->type;
    } else {
      type = member->returnType;
    }
    out.push_back(
        {member->name, row.name, type, file + "#" + entryId(row.site.idPrefix, member->name, exact)});
  }
}

// The names a class declares, by kind, that hide an ancestor's.
struct Declared {
  // There is one set per kind because hiding works within a kind: a field does not hide an
  // ancestor's method of the same name. The views point into the catalogue's entries.
  std::unordered_set<std::string_view> fields;
  std::unordered_set<std::string_view> methods;
  std::unordered_set<std::string_view> callbacks;
};

// Repeated names, such as overloads, fall together in the set; one declaration is enough to hide
// all of an ancestor's members of that name and kind.
template <typename Class>
void addDeclared(Declared& declared, const Class& entry) {
  for (const FieldEntry* m = entry.fields.head(); m != nullptr; m = m->next) {
    declared.fields.insert(m->name);
  }
  for (const MethodEntry* m = entry.methods.head(); m != nullptr; m = m->next) {
    declared.methods.insert(m->name);
  }
  for (const CallbackEntry* m = entry.callbacks.head(); m != nullptr; m = m->next) {
    declared.callbacks.insert(m->name);
  }
}

void addDeclared(Declared& declared, const ClassPage& page) {
  if (page.object != nullptr) {
    addDeclared(declared, *page.object);
  } else {
    addDeclared(declared, *page.datablock);
  }
}

// Lists what one class passes on: fields, then methods, then callbacks. The declared names are
// only read here, so two overloads in the same ancestor do not hide each other and both are
// listed.
template <typename Class>
std::vector<InheritedMember> inheritedFrom(const Class& entry, const std::string& file,
                                           const Declared& declared) {
  std::vector<InheritedMember> members;
  addInherited(members, entry.fields, file,
               [&](std::string_view name) { return declared.fields.count(name) == 0; });
  addInherited(members, entry.methods, file,
               [&](std::string_view name) { return declared.methods.count(name) == 0; });
  addInherited(members, entry.callbacks, file,
               [&](std::string_view name) { return declared.callbacks.count(name) == 0; });
  return members;
}

}  // namespace

// Dropping the blanks first lets one comparison cover every spacing. "TYPEID< CameraMode >( )"
// becomes the 20 characters "TYPEID<CameraMode>()"; taking off 7 in front and 3 at the end leaves
// the 10 of CameraMode. Text without the full wrapper comes back as it is, less its blanks, and
// then simply matches no enumeration unless it is a name.
std::string enumNameOf(std::string_view type) {
  std::string compact;
  for (char c : type) {
    if (c != ' ' && c != '\t') {
      compact.push_back(c);
    }
  }
  constexpr std::string_view kOpen = "TYPEID<";
  constexpr std::string_view kClose = ">()";
  std::string_view text = compact;
  // The length must exceed both parts together, so at least one character of name remains.
  // "TYPEID<>()" has exactly 10 characters and is left whole.
  if (text.size() > kOpen.size() + kClose.size() && text.substr(0, kOpen.size()) == kOpen &&
      text.substr(text.size() - kClose.size()) == kClose) {
    text = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
  }
  // The view points into the local compact text, so the result has to be a copy.
  return std::string(text);
}

SiteClasses::SiteClasses(const Catalogue& catalogue) : hierarchy_(catalogue) {
  // Objects go first because emplace never replaces an entry: a datablock of the same name then
  // finds the place taken.
  addClassPages(classPages_, catalogue.objects, RecordKind::Object);
  addClassPages(classPages_, catalogue.datablocks, RecordKind::Datablock);
  for (std::string_view name : hierarchy_.classes()) {
    // Any parent name counts, even one that is no registered class, since the hierarchy page shows
    // such a parent as text.
    hasHierarchy_ = hasHierarchy_ || !hierarchy_.parentOf(name).empty();
  }
  for (const EnumEntry& entry : catalogue.enums) {
    // The file name and count stay blank until after the sort, because both depend on the final
    // order.
    enumPages_.push_back(EnumPage{&entry, {}, 0});
  }
  std::stable_sort(enumPages_.begin(), enumPages_.end(), [](const EnumPage& a, const EnumPage& b) {
    return sitesBefore(a.entry->name, b.entry->name);
  });
  DuplicateCounter counter;
  for (EnumPage& page : enumPages_) {
    // For CameraMode, cameramode, CameraMode the folded counts are 1, 2, 3 and the exact counts 1,
    // 1, 2. The folded count makes the file name unique, and the exact one makes the id of the row
    // in the listing.
    const DuplicateCounter::Counts counts = counter.next(page.entry->name);
    page.file = classFileName(kEnumFilePrefix, page.entry->name, counts.folded);
    page.exact = counts.exact;
  }
  // Sorting keeps the scan order among equal names: the first kept is the
  // first of its name.
  for (const EnumPage& page : enumPages_) {
    enumFiles_.emplace(page.entry->name, page.file);
  }
}

const ClassPage* SiteClasses::classPageOf(std::string_view name) const {
  auto found = classPages_.find(name);
  // The pointer leads into the map, which is filled only in the constructor, so it stays valid as
  // long as this object stays in place.
  return found == classPages_.end() ? nullptr : &found->second;
}

std::string SiteClasses::enumPageOf(std::string_view type) const {
  // Without enumerations no type can match, which spares building the compact name for each type
  // asked about.
  if (enumFiles_.empty()) {
    return {};
  }
  // The lookup minds case, unlike the numbering of the files: cameramode leads to its own page and
  // never to that of CameraMode.
  const std::string name = enumNameOf(type);
  auto found = enumFiles_.find(name);
  return found == enumFiles_.end() ? std::string() : found->second;
}

void appendClassPlace(std::string& out, SiteOutput& site, std::string_view name) {
  const ClassHierarchy& hierarchy = site.classes().hierarchy();
  // The ancestors come nearest first, so a class whose parent is B and grandparent A reads
  // "Inherits: B ← A". The class itself is not repeated, as this stands under its title.
  const std::vector<std::string_view> ancestors = hierarchy.ancestorsOf(name);
  if (!ancestors.empty()) {
    out.append("<p class=\"inherits\">Inherits: ");
    for (std::size_t i = 0; i < ancestors.size(); ++i) {
      if (i > 0) {
        out.append(kParentArrow);
      }
      appendClassLink(out, site, ancestors[i]);
    }
    out.append("</p>\n");
  }
  const std::vector<std::string_view> subclasses = inSiteOrder(hierarchy.childrenOf(name));
  if (!subclasses.empty()) {
    out.append("<p class=\"subclasses\">Subclasses: ");
    for (std::size_t i = 0; i < subclasses.size(); ++i) {
      if (i > 0) {
        out.append(", ");
      }
      appendClassLink(out, site, subclasses[i]);
    }
    out.append("</p>\n");
  }
}

void appendInheritedMembers(std::string& out, SiteOutput& site, std::string_view name) {
  const SiteClasses& classes = site.classes();
  const ClassPage* own = classes.classPageOf(name);
  if (own == nullptr) {
    return;
  }
  Declared declared;
  // The class's own names go in before any ancestor is looked at, so a member it declares again is
  // not listed as inherited.
  addDeclared(declared, *own);
  // The tables are gathered apart from the page, so the section and its heading are written only
  // when some ancestor has a member to show.
  std::string sections;
  for (std::string_view ancestor : classes.hierarchy().ancestorsOf(name)) {
    const ClassPage* page = classes.classPageOf(ancestor);
    // An ancestor without a class page, such as an unregistered parent, has no rows to link to. It
    // is passed over and hides nothing, and the walk goes on to its own ancestors.
    if (page == nullptr) {
      continue;
    }
    const std::vector<InheritedMember> members = page->object != nullptr
                                                     ? inheritedFrom(*page->object, page->file, declared)
                                                     : inheritedFrom(*page->datablock, page->file, declared);
    // This must follow the call above, or the ancestor's names would hide its own members. If
    // parent B and grandparent A both declare the field speed, B's is listed, the name is added
    // here, and A's is then left out.
    addDeclared(declared, *page);
    if (members.empty()) {
      continue;
    }
    sections.append("<h3>From ");
    appendClassLink(sections, site, ancestor);
    sections.append(
        "</h3>\n<table class=\"rows code inherited\">\n<thead><tr><th scope=\"col\">Member</th>"
        "<th scope=\"col\">Kind</th><th scope=\"col\">Type</th></tr></thead>\n<tbody>\n");
    for (const InheritedMember& member : members) {
      sections.append("<tr><td><a href=\"");
      appendHtml(sections, member.href);
      sections.append("\">");
      appendHtml(sections, member.name);
      sections.append("</a></td><td>");
      sections.append(member.kind);
      sections.append("</td><td>");
      appendHtml(sections, member.type);
      sections.append("</td></tr>\n");
    }
    sections.append("</tbody>\n</table>\n");
  }
  if (sections.empty()) {
    return;
  }
  out.append("<section aria-labelledby=\"inherited\">\n<h2 id=\"inherited\">Inherited members</h2>\n");
  out.append(sections);
  out.append("</section>\n");
}

void writeHierarchy(SiteOutput& site) {
  const SiteClasses& classes = site.classes();
  if (!classes.hasHierarchy()) {
    return;
  }
  const ClassHierarchy& hierarchy = classes.hierarchy();
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), "Class hierarchy");
  out.append(
      "<h1>Class hierarchy</h1>\n<p>Every class under its parent, as the class heads of the source name "
      "them. A parent that is no registered class stands as text.</p>\n");
  // The tree, written without recursion: each level's names still to come,
  // a class that starts a cycle only at its root.
  std::vector<std::vector<std::string_view>> levels;
  levels.push_back(inSiteOrder(hierarchy.roots()));
  // One position per open level, always as long as levels. With root A and its child B the
  // positions run {0}, {1}, {1,0}, {1,1}, {1} and then empty.
  std::vector<std::size_t> at{0};
  out.append("<ul class=\"tree\">\n");
  while (!levels.empty()) {
    if (at.back() == levels.back().size()) {
      levels.pop_back();
      at.pop_back();
      // A nested list sits inside its parent's item, which was left open when the list began, so
      // both are closed here. The outermost list has no such item.
      out.append(levels.empty() ? "</ul>\n" : "</ul></li>\n");
      continue;
    }
    // The position moves on before a child level is pushed, so that when the level is popped the
    // walk resumes at the next sibling.
    const std::string_view name = levels.back()[at.back()++];
    out.append("<li>");
    appendClassLink(out, site, name);
    std::vector<std::string_view> children;
    for (std::string_view child : hierarchy.childrenOf(name)) {
      // Without this test, classes that name each other as ancestors would push levels without
      // end. Leaving the child out here also lets its parent close as a leaf if it has no others.
      if (!hierarchy.startsCycle(child)) {
        children.push_back(child);
      }
    }
    if (children.empty()) {
      out.append("</li>\n");
      continue;
    }
    out.append("\n<ul>\n");
    levels.push_back(inSiteOrder(std::move(children)));
    at.push_back(0);
  }
  endSitePage(out);
  site.writeFile(std::string(kHierarchyPage), out);
}

namespace {

void writeEnumPage(SiteOutput& site, const EnumPage& page) {
  const EnumEntry& entry = *page.entry;
  // The page is registered before its records are added, because each of them carries this id.
  const uint32_t pageId = site.addPage(page.file);
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), entry.name);
  out.append("<h1><code>");
  appendHtml(out, entry.name);
  out.append("</code> <span class=\"kind\">");
  out.append(entry.bitfield ? "bitfield" : "enumeration");
  out.append("</span></h1>\n");
  if (!entry.doc.empty()) {
    // An enumeration has only a doc, so it is wrapped in details made for this call. That puts it
    // through the same path as a class description, and the groups its doc names list it with a
    // link to this page.
    EntryDetails details;
    details.doc = entry.doc;
    appendClassDescription(out, site, ShownEntry{&details, {}, {}, entry.name, "enum", page.file, {}});
  }
  out.append("<dl class=\"facts\">\n");
  appendFact(out, "Values", std::to_string(entry.values.size()), false);
  appendSourceFact(out, site, entry.source);
  out.append("</dl>\n<p><a href=\"" + std::string(kEnumsPage) + "\">Back to the list</a></p>\n");
  // This record has no row id and so stands for the whole page, while those of the values below
  // each carry the id of their row.
  site.addRecord(entry.name, {}, kEnumSearchKind, pageId, {}, entry.source, summaryOf(entry.doc));
  if (!entry.values.empty()) {
    out.append(
        "<section aria-labelledby=\"values\">\n<h2 id=\"values\">Values</h2>\n"
        "<table class=\"rows\">\n<thead><tr><th scope=\"col\">Name</th><th scope=\"col\">C++ value</th>"
        "<th scope=\"col\">Description</th></tr></thead>\n<tbody>\n");
    std::unordered_map<std::string_view, uint32_t> seen;
    const std::string qualifier = entry.name + "::";
    for (const EnumValue& value : entry.values) {
      // The count starts at 1 and rises when a value name is repeated, so each row has its own id.
      // The same id goes into the search record, which must match the row.
      const std::string id = entryId(kValueIdPrefix, value.name, ++seen[value.name]);
      out.append("<tr id=\"" + id + "\"><th scope=\"row\"><code>");
      appendHtml(out, value.name);
      out.append("</code></th><td><code>");
      appendHtml(out, value.value);
      out.append("</code></td><td>");
      appendHtml(out, value.doc);
      out.append("</td></tr>\n");
      site.addRecord(value.name, qualifier + value.name, kEnumeratorSearchKind, pageId, id, entry.source,
                     summaryOf(value.doc));
    }
    out.append("</tbody>\n</table>\n</section>\n");
  }
  endSitePage(out);
  site.writeFile(page.file, out);
}

}  // namespace

void writeEnumPages(SiteOutput& site) {
  const std::vector<EnumPage>& pages = site.classes().enumPages();
  if (pages.empty()) {
    return;
  }
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), "Enumerations");
  out.append(
      "<h1>Enumerations</h1>\n<p>The enumerations and bitfields, whose values name what a field or parameter "
      "of their type takes.</p>\n"
      "<table class=\"rows\">\n<thead><tr><th scope=\"col\">Enumeration</th><th scope=\"col\">Kind</th>"
      "<th scope=\"col\">Values</th><th scope=\"col\">Summary</th></tr></thead>\n<tbody>\n");
  for (const EnumPage& page : pages) {
    // The exact count separates the rows of enumerations that share a name: the second CameraMode
    // gets its id with 2, although its file may bear a higher number.
    out.append("<tr id=\"" + entryId("n-", page.entry->name, page.exact) + "\"><th scope=\"row\"><a href=\"");
    appendHtml(out, page.file);
    out.append("\"><code>");
    appendHtml(out, page.entry->name);
    out.append("</code></a></th><td>");
    out.append(page.entry->bitfield ? "bitfield" : "enumeration");
    out.append("</td><td>" + std::to_string(page.entry->values.size()) + "</td><td>");
    appendHtml(out, summaryOf(page.entry->doc));
    out.append("</td></tr>\n");
  }
  out.append("</tbody>\n</table>\n");
  endSitePage(out);
  site.writeFile(std::string(kEnumsPage), out);
  for (const EnumPage& page : pages) {
    writeEnumPage(site, page);
  }
}

void appendLinkedSignature(std::string& out, SiteOutput& site, std::string_view signature,
                           const EntryDetails& details) {
  // Everything before written is already in the output, and from is where the next type is sought.
  // In "void f(Mode a, int b)" with Mode an enumeration, the search starts at 6 and finds Mode at
  // 7. "void f(" and the link are written, both positions become 11, int gets no link, and the
  // last line adds " a, int b)".
  std::size_t written = 0;
  // Starting at the parenthesis keeps the return type and the name from being taken for a
  // parameter's type. A signature without one is written whole, with no links.
  std::size_t from = signature.find('(');
  for (const Parameter& parameter : details.parameters) {
    if (from == std::string_view::npos) {
      break;
    }
    const std::size_t at = signature.find(parameter.type, from);
    if (at == std::string_view::npos) {
      // A type not found means that text and parameters no longer match, so linking stops and the
      // rest follows as plain text.
      break;
    }
    // Moves past the type even when it gets no link, so a later parameter of the same type finds
    // its own occurrence and not this one.
    from = at + parameter.type.size();
    const std::string href = site.classes().enumPageOf(parameter.type);
    if (href.empty()) {
      // Leaving written where it is keeps the skipped text for the next copy.
      continue;
    }
    appendHtml(out, signature.substr(written, at - written));
    out.append("<a href=\"");
    appendHtml(out, href);
    out.append("\">");
    appendHtml(out, parameter.type);
    out.append("</a>");
    written = from;
  }
  appendHtml(out, signature.substr(written));
}
