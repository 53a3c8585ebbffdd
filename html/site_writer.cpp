// The reference site's writer: every page is built in memory and written in
// one piece; the search index is written beside the pages as they are made,
// so each of its records leads where the page put the entry.
#include "html/site_writer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "html/site_assets.h"
#include "html/site_layout.h"
#include "html/site_pages.h"
#include "html/site_text.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/standard_error.h"
#include "platform/output_file.h"

namespace {

// What the search index calls each kind of record; the script shows the
// same words in this order.
enum class RecordKind { Function = 0, Object, Datablock, Event, Variable, Field, Method };

// A buffered index is handed to its file in pieces of about this size.
constexpr std::size_t kIndexChunk = 1 << 16;

// The search index script "search-index.js": one call of twSearchIndex with
// the records ("e": name, Class::member or 0, kind, page, id, file, line),
// then the page file names ("p") and source files ("f") they refer to.
class SearchIndex {
 public:
  // Starts the script in the buffer; bytes reach the file only when a chunk is full or at the end.
  // A failure is remembered in opened_, which turns add into a no-op and makes finish return
  // false, so a caller may leave the result unread.
  bool open(const std::string& path) {
    opened_ = out_.open(path);
    buffer_ = "twSearchIndex({\"e\":[\n";
    return opened_;
  }

  // A page's number is its position in pages_, from 0, and is handed out even when the script
  // could not be opened.
  uint32_t addPage(const std::string& fileName) {
    pages_.push_back(fileName);
    return static_cast<uint32_t>(pages_.size() - 1);
  }

  void add(std::string_view name, std::string_view qualified, RecordKind kind, uint32_t page,
           std::string_view id, const SourceLocation& source, std::size_t fileCount) {
    if (!opened_) {
      return;
    }
    // The separator goes before every record but the first, so no comma is left at the end of the
    // list.
    if (records_++ > 0) {
      buffer_.append(",\n");
    }
    buffer_.push_back('[');
    appendJsString(buffer_, name);
    buffer_.push_back(',');
    if (qualified.empty()) {
      buffer_.push_back('0');
    } else {
      appendJsString(buffer_, qualified);
    }
    buffer_.push_back(',');
    buffer_.append(std::to_string(static_cast<int>(kind)));
    buffer_.push_back(',');
    buffer_.append(std::to_string(page));
    buffer_.push_back(',');
    appendJsString(buffer_, id);
    buffer_.push_back(',');
    // The script uses the number as an index into "f". With 3 source files, 2 is written as it is
    // and 3 becomes -1.
    buffer_.append(source.file < fileCount ? std::to_string(source.file) : "-1");
    buffer_.push_back(',');
    buffer_.append(std::to_string(source.line));
    buffer_.push_back(']');
    // Checked after a whole record, so the buffer can pass the 65536 bytes by at most the end of
    // the record that reached them.
    if (buffer_.size() >= kIndexChunk) {
      out_.write(buffer_);
      out_.flush();
      buffer_.clear();
    }
  }

  // Writes the tables and closes the file; false when it was not created or
  // not written.
  bool finish(const Catalogue& catalogue) {
    // Also the result when open was never called.
    if (!opened_) {
      return false;
    }
    // The tables come last because pages_ is complete only when the last page has been added; the
    // records before them refer to it by number alone.
    buffer_.append("\n],\n\"p\":[");
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      buffer_.append(i == 0 ? "\n" : ",\n");
      appendJsString(buffer_, pages_[i]);
      flushIfLarge();
    }
    buffer_.append("\n],\n\"f\":[");
    for (std::size_t i = 0; i < catalogue.sourceFiles.size(); ++i) {
      buffer_.append(i == 0 ? "\n" : ",\n");
      appendJsString(buffer_, catalogue.sourceFiles[i]);
      flushIfLarge();
    }
    buffer_.append("\n]});\n");
    out_.write(buffer_);
    buffer_.clear();
    // The result of the whole script rests on this close, as the writes before it are not checked.
    return out_.close();
  }

 private:
  // Keeps long tables from piling up in memory; called after each name of a page or source file.
  void flushIfLarge() {
    if (buffer_.size() >= kIndexChunk) {
      out_.write(buffer_);
      out_.flush();
      buffer_.clear();
    }
  }

  OutputFile out_;
  bool opened_ = false;
  std::string buffer_;
  // Only decides whether a comma is needed before the next record.
  std::size_t records_ = 0;
  // Records already written hold positions in this list, so names may be appended but never
  // removed or reordered.
  std::vector<std::string> pages_;
};

// What tells the kind listings apart.
struct ListingKind {
  const char* base;      // file name stem of the listing pages
  const char* title;     // page title and heading
  const char* noun;      // "functions", for counts
  const char* idPrefix;  // of each entry's id on the listing
};

constexpr ListingKind kFunctions = {"functions", "Console functions", "functions", "f-"};
constexpr ListingKind kObjects = {"objects", "Console objects", "objects", "o-"};
constexpr ListingKind kDatablocks = {"datablocks", "Datablocks", "datablocks", "d-"};
constexpr ListingKind kEvents = {"events", "Console events", "events", "e-"};
constexpr ListingKind kVariables = {"variables", "Console variables", "variables", "v-"};
constexpr ListingKind kUnattached = {"unattached", "Unattached members", "members", "u-"};

// The order of the letter bar; "#" stands for all names that are not listed under a letter.
const char kInitials[] = "#abcdefghijklmnopqrstuvwxyz";

// Takes "#" or a lower-case letter: 'c' - 'a' + 'A' gives "C".
std::string initialLabel(char initial) {
  return initial == '#' ? std::string("#") : std::string(1, static_cast<char>(initial - 'a' + 'A'));
}

// "#" gets a word instead, since the id is used after a "#" in links. The letter bar and the
// headings both take their ids from here and so match.
std::string initialId(char initial) {
  return initial == '#' ? std::string("initial-other") : std::string("initial-") + initial;
}

// Anything but CONOBJECT is shown as NETOBJECT, so a further kind would need a case of its own.
const char* objectKindText(ObjectKind kind) {
  return kind == ObjectKind::CONOBJECT ? "CONOBJECT" : "NETOBJECT";
}

// The server event leaves the switch and shares the last return, which also gives a value outside
// the enumeration a text.
const char* eventKindText(EventKind kind) {
  switch (kind) {
    case EventKind::ClientEvent:
      return "client event";
    case EventKind::NetEvent:
      return "net event";
    case EventKind::ServerEvent:
      break;
  }
  return "server event";
}

// Only a count of exactly 1 takes the singular; zero gives "0 fields".
std::string countText(std::size_t count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// The letter bar of a listing: every initial, a link where the kind has
// entries of it.
void appendLetterBar(std::string& out, const ListingPlan& plan) {
  out.append("<nav class=\"letters\" aria-label=\"Initials\"><ul>\n");
  for (const char* c = kInitials; *c != '\0'; ++c) {
    // Stays null for a letter without entries, which is then shown as plain text, so the bar has
    // the same letters on every page.
    const ListingInitial* found = nullptr;
    for (const ListingInitial& initial : plan.initials) {
      if (initial.initial == *c) {
        found = &initial;
      }
    }
    out.append("<li>");
    if (found == nullptr) {
      out.append("<span>" + initialLabel(*c) + "</span>");
    } else {
      // A split listing links to the first of the initial's pages, an unsplit one to the heading
      // on the same page. That heading's id is written by writeListing.
      const std::string target = plan.split ? plan.pages[found->firstPage].fileName : "#" + initialId(*c);
      out.append("<a href=\"" + target + "\">" + initialLabel(*c) + "</a>");
    }
    out.append("</li>\n");
  }
  out.append("</ul></nav>\n");
}

// An entry's heading: the name as code and its kind.
void appendEntryHeading(std::string& out, const char* level, std::string_view name, std::string_view kind,
                        const std::string& href = {}) {
  // Only the name is escaped. `level`, `kind` and `href` go in as they are and must be fit for
  // HTML; an empty `href` leaves the name unlinked.
  out.append("<");
  out.append(level);
  out.append(">");
  if (!href.empty()) {
    out.append("<a href=\"" + href + "\">");
  }
  out.append("<code>");
  appendHtml(out, name);
  out.append("</code>");
  if (!href.empty()) {
    out.append("</a>");
  }
  out.append(" <span class=\"kind\">");
  out.append(kind);
  out.append("</span></");
  out.append(level);
  out.append(">\n");
}

// One run over one catalogue. The write methods build pages and add their records to index_ on the
// way, so the index has to be open before the first of them and finished after the last. Failures
// are gathered in ok_ and do not stop the pages that follow.
class SiteWriter {
 public:
  explicit SiteWriter(const Catalogue& catalogue) : catalogue_(catalogue) {}

  bool run() {
    // Taken before anything is opened, so the check at the end of the run covers this site's files
    // only.
    const std::uint64_t firstFile = outputFilesOpened();
    consoleLine("Writing site");
    // A directory that cannot be made is reported once, with its own
    // reason; the files that would have gone into it are not tried.
    const Status made = makeDirectories("site");
    if (!made.ok()) {
      errorLine("cannot create the reference site's directory site: " + made.reason());
      consoleLine("Outfile creation failed");
      return false;
    }
    // The result is not needed here: an index that did not open makes finish return false below.
    index_.open(path("search-index.js"));
    writeFile("style.css", kSiteStyle);
    writeFile("search.js", kSiteScript);
    // The order of these calls sets the order of the records and the page numbers in the index.
    writeFunctions();
    writeClasses(catalogue_.objects, kObjects, RecordKind::Object, "object-", "console object");
    writeClasses(catalogue_.datablocks, kDatablocks, RecordKind::Datablock, "datablock-", "datablock");
    writeEvents();
    writeVariables();
    writeUnattached();
    writeOverview();
    // Must follow the last page, as it writes the table of all page names.
    if (!index_.finish(catalogue_)) {
      ok_ = false;
    }
    // Said once for the whole site, whichever of its files failed; under
    // the writer thread only the queue knows by then.
    consoleLineIfFilesFailedSince(firstFile, "Outfile creation failed");
    return ok_;
  }

 private:
  static std::string path(const std::string& fileName) {
    return std::string("site") + kPathSeparator + fileName;
  }

  void writeFile(const std::string& fileName, std::string_view bytes) {
    OutputFile out;
    if (!out.open(path(fileName))) {
      ok_ = false;
      // Only this file is given up; the caller goes on with the next page.
      return;
    }
    out.write(bytes);
    if (!out.close()) {
      ok_ = false;
    }
  }

  // Adds the number of source files, against which the index checks the record's file number.
  void addRecord(std::string_view name, std::string_view qualified, RecordKind kind, uint32_t page,
                 std::string_view id, const SourceLocation& source) {
    index_.add(name, qualified, kind, page, id, source, catalogue_.sourceFiles.size());
  }

  // Writes the listing of one kind: `sorted` in the site's order, `nameOf`
  // the name each is listed by, `show(out, entry, counts, pageId)` the
  // block of one entry, `group(out, entry)` an optional heading written
  // before an entry (the owner on the unattached page).
  template <typename Item, typename NameOf, typename Show, typename Group>
  void writeListing(const ListingKind& kind, const std::vector<Item>& sorted, NameOf nameOf, Show show,
                    Group group) {
    std::vector<std::string_view> names;
    names.reserve(sorted.size());
    for (const Item& item : sorted) {
      // Only a view is kept, so `nameOf` has to return one into the entry itself; a string made
      // for the call would be gone before the plan is made.
      names.push_back(nameOf(item));
    }
    const ListingPlan plan = planListing(kind.base, names);
    names = {};
    // A split listing has a hub page besides its parts, written first from the same plan.
    if (plan.split) {
      writeHub(kind, plan, sorted, nameOf);
    }
    // Lives across all pages of the listing, so equal names keep counting when they fall on
    // different pages.
    DuplicateCounter counter;
    std::string out;
    for (std::size_t pageIndex = 0; pageIndex < plan.pages.size(); ++pageIndex) {
      const ListingPage& page = plan.pages[pageIndex];
      // Numbered before the entries are shown, because their records need the number.
      const uint32_t pageId = index_.addPage(page.fileName);
      std::string title = kind.title;
      // An initial of 0 means the page is not limited to one letter, and the title stays the plain
      // one. Otherwise it grows, as in "Console functions: S".
      if (page.initial != 0) {
        title += ": " + initialLabel(page.initial);
      }
      // Stays null on a page without an initial. The title and the pagers read it whenever
      // page.number is above 0, so a numbered page must have an initial that is in the plan.
      const ListingInitial* initial = nullptr;
      for (const ListingInitial& candidate : plan.initials) {
        if (page.initial == candidate.initial) {
          initial = &candidate;
        }
      }
      if (page.number > 0) {
        title += ", page " + std::to_string(page.number) + " of " + std::to_string(initial->pageCount);
      }
      out.clear();
      beginSitePage(out, title);
      out.append("<h1>");
      appendHtml(out, title);
      out.append("</h1>\n<p>");
      out.append(countText(sorted.size(), kind.noun, kind.noun));
      if (plan.split) {
        // `end` is one past the last entry: a page from 200 to 350 holds 150.
        out.append(" in all, " + std::to_string(page.end - page.first) + " on this page; <a href=\"" +
                   plan.hubFileName + "\">every initial</a>");
      }
      out.append(".</p>\n");
      appendLetterBar(out, plan);
      if (page.number > 0) {
        appendPager(out, plan, *initial, pageIndex, "above");
      }
      // 0 matches no initial, so each page begins with a letter heading, even when it goes on with
      // the letter of the page before.
      char currentInitial = 0;
      for (std::size_t i = page.first; i < page.end; ++i) {
        const std::string_view name = nameOf(sorted[i]);
        const char entryInitial = initialOf(name);
        // Counts on the sorted order: were the entries of one initial not adjacent, its heading
        // and id would appear twice on a page.
        if (entryInitial != currentInitial) {
          currentInitial = entryInitial;
          out.append("<h2 id=\"" + initialId(entryInitial) + "\">" + initialLabel(entryInitial) + "</h2>\n");
        }
        // Comes before `show`, because the owner's heading belongs above its first member and the
        // unattached page resets its counts here.
        group(out, sorted[i], i == page.first);
        // Called once for each entry in sorted order; the counts make the ids, and for classes the
        // file names, of repeated names differ.
        show(out, sorted[i], counter.next(name), pageId, page.fileName);
      }
      if (page.number > 0) {
        appendPager(out, plan, *initial, pageIndex, "below");
      }
      endSitePage(out);
      writeFile(page.fileName, out);
    }
  }

  template <typename Item>
  static void noGroup(std::string&, const Item&, bool) {}

  // Links the neighbouring numbered pages of one initial.
  // `where` tells the pager above the entries from the one below them.
  static void appendPager(std::string& out, const ListingPlan& plan, const ListingInitial& initial,
                          std::size_t pageIndex, const char* where) {
    out.append("<nav class=\"pager\" aria-label=\"Pages of " + initialLabel(initial.initial) + ", " + where +
               "\">");
    // The pages of one initial lie side by side in the plan: with firstPage 4 and pageCount 3 they
    // are 4, 5 and 6.
    for (std::size_t i = initial.firstPage; i < initial.firstPage + initial.pageCount; ++i) {
      const std::string number = std::to_string(plan.pages[i].number);
      // The page being read is marked as the current one and not linked to itself.
      if (i == pageIndex) {
        out.append("<span aria-current=\"page\">Page " + number + "</span>");
      } else {
        out.append("<a href=\"" + plan.pages[i].fileName + "\">Page " + number + "</a>");
      }
    }
    out.append("</nav>\n");
  }

  // The hub of a split listing: each initial with the range of names on each
  // of its pages.
  template <typename Item, typename NameOf>
  void writeHub(const ListingKind& kind, const ListingPlan& plan, const std::vector<Item>& sorted,
                NameOf nameOf) {
    // The hub is not added to the index, since no record leads to it.
    std::string out;
    beginSitePage(out, kind.title);
    out.append("<h1>");
    out.append(kind.title);
    out.append("</h1>\n<p>" + countText(sorted.size(), kind.noun, kind.noun) + ", listed by initial.</p>\n");
    appendLetterBar(out, plan);
    out.append(
        "<table>\n<thead><tr><th scope=\"col\">Initial</th><th scope=\"col\">Page</th>"
        "<th scope=\"col\">Entries</th></tr></thead>\n<tbody>\n");
    for (const ListingPage& page : plan.pages) {
      out.append("<tr><th scope=\"row\">" + initialLabel(page.initial) + "</th><td><a href=\"" +
                 page.fileName + "\">");
      out.append("<code>");
      // The range is shown by its first and last name, so a page of the plan must hold at least
      // one entry. With first 10 and end 15 these are entries 10 and 14, and the count is 5.
      appendHtml(out, nameOf(sorted[page.first]));
      out.append("</code> to <code>");
      appendHtml(out, nameOf(sorted[page.end - 1]));
      out.append("</code></a></td><td>" + std::to_string(page.end - page.first) + "</td></tr>\n");
    }
    out.append("</tbody>\n</table>\n");
    endSitePage(out);
    writeFile(plan.hubFileName, out);
  }

  // The pattern of the plain kinds: sort pointers to the entries, let writeListing lay out the
  // pages, and for each entry write a block and add a record that leads to it.
  void writeFunctions() {
    auto sorted = sortedForSite(catalogue_.functions, [](const FunctionEntry& e) { return e.name; });
    writeListing(
        kFunctions, sorted, [](const FunctionEntry* e) -> std::string_view { return e->name; },
        [&](std::string& out, const FunctionEntry* e, DuplicateCounter::Counts counts, uint32_t pageId,
            const std::string&) {
          // Serves as the id of the block and of the record, so a search result opens at this
          // entry. The count tells functions of the same name apart.
          const std::string id = entryId(kFunctions.idPrefix, e->name, counts.exact);
          out.append("<article class=\"entry\" id=\"" + id + "\">\n");
          appendEntryHeading(out, "h3", e->name, "function");
          out.append("<dl class=\"facts\">\n");
          appendFact(out, "Usage", e->usage, true);
          appendFact(out, "Returns", e->returnType, true);
          appendArgumentsFact(out, e->minArgs, e->maxArgs);
          appendSourceFact(out, catalogue_, e->source);
          out.append("</dl>\n</article>\n");
          // The empty qualified name marks a record that is no member; the index writes it as 0.
          addRecord(e->name, {}, RecordKind::Function, pageId, id, e->source);
        },
        noGroup<const FunctionEntry*>);
  }

  // Works as writeFunctions does, except that the words beside the name come from the entry's own
  // kind.
  void writeEvents() {
    auto sorted = sortedForSite(catalogue_.events, [](const EventEntry& e) { return e.name; });
    writeListing(
        kEvents, sorted, [](const EventEntry* e) -> std::string_view { return e->name; },
        [&](std::string& out, const EventEntry* e, DuplicateCounter::Counts counts, uint32_t pageId,
            const std::string&) {
          const std::string id = entryId(kEvents.idPrefix, e->name, counts.exact);
          out.append("<article class=\"entry\" id=\"" + id + "\">\n");
          appendEntryHeading(out, "h3", e->name, eventKindText(e->kind));
          out.append("<dl class=\"facts\">\n");
          appendSourceFact(out, catalogue_, e->source);
          out.append("</dl>\n</article>\n");
          addRecord(e->name, {}, RecordKind::Event, pageId, id, e->source);
        },
        noGroup<const EventEntry*>);
  }

  // Works as writeFunctions does, with the type and the internal name as facts. Entries are
  // sorted, listed and searched by `name`; the internal name is shown but gets no record.
  void writeVariables() {
    auto sorted = sortedForSite(catalogue_.variables, [](const VariableEntry& e) { return e.name; });
    writeListing(
        kVariables, sorted, [](const VariableEntry* e) -> std::string_view { return e->name; },
        [&](std::string& out, const VariableEntry* e, DuplicateCounter::Counts counts, uint32_t pageId,
            const std::string&) {
          const std::string id = entryId(kVariables.idPrefix, e->name, counts.exact);
          out.append("<article class=\"entry\" id=\"" + id + "\">\n");
          appendEntryHeading(out, "h3", e->name, "variable");
          out.append("<dl class=\"facts\">\n");
          appendFact(out, "Type", e->type, true);
          appendFact(out, "Internal name", e->internalName, true);
          appendSourceFact(out, catalogue_, e->source);
          out.append("</dl>\n</article>\n");
          addRecord(e->name, {}, RecordKind::Variable, pageId, id, e->source);
        },
        noGroup<const VariableEntry*>);
  }

  // The block of one field; `id` is its id on the page.
  void appendField(std::string& out, const FieldEntry& field, const std::string& id, const char* level) {
    // The heading level is the caller's choice: h3 below the "Fields" heading of a class page, h4
    // below an owner's h3 on the unattached page. The caller also adds the search record, as only
    // it knows the page and the qualified name.
    out.append("<article class=\"entry\" id=\"" + id + "\">\n");
    appendEntryHeading(out, level, field.name, "field");
    out.append("<dl class=\"facts\">\n");
    appendFact(out, "Type", field.type, true);
    appendFact(out, "Enumeration table", field.enumTable, true);
    appendFact(out, "Elements", field.elementCount, true);
    appendFact(out, "Internal name", field.internalName, true);
    appendSourceFact(out, catalogue_, field.source);
    out.append("</dl>\n</article>\n");
  }

  // The counterpart of appendField, with the same rule for `id` and `level`; usage, return type
  // and argument limits take the place of the type facts.
  void appendMethod(std::string& out, const MethodEntry& method, const std::string& id, const char* level) {
    out.append("<article class=\"entry\" id=\"" + id + "\">\n");
    appendEntryHeading(out, level, method.name, "method");
    out.append("<dl class=\"facts\">\n");
    appendFact(out, "Usage", method.usage, true);
    appendFact(out, "Returns", method.returnType, true);
    appendArgumentsFact(out, method.minArgs, method.maxArgs);
    appendSourceFact(out, catalogue_, method.source);
    out.append("</dl>\n</article>\n");
  }

  // Writes the page of one class with its fields and methods and adds them
  // to the index; `listing` leads back to the class on its listing page.
  template <typename Class>
  void writeClassPage(const Class& entry, const std::string& fileName, const char* kindText,
                      RecordKind recordKind, const std::string& listing) {
    // Comes before the records of the class and its members, all of which carry this number.
    const uint32_t pageId = index_.addPage(fileName);
    std::string out;
    beginSitePage(out, entry.name);
    out.append("<h1><code>");
    appendHtml(out, entry.name);
    out.append("</code> <span class=\"kind\">");
    out.append(kindText);
    out.append("</span></h1>\n<dl class=\"facts\">\n");
    // Decided when the template is compiled, so a class type without an object kind never has
    // `kind` looked up.
    if constexpr (std::is_same_v<Class, ObjectEntry>) {
      appendFact(out, "Object type", objectKindText(entry.kind), false);
    }
    appendFact(out, "Fields", std::to_string(entry.fields.size()), false);
    appendFact(out, "Methods", std::to_string(entry.methods.size()), false);
    appendSourceFact(out, catalogue_, entry.source);
    out.append("</dl>\n<p><a href=\"" + listing + "\">Back to the list</a></p>\n");
    // The empty id leads to the top of the page, where the class itself is described.
    addRecord(entry.name, {}, recordKind, pageId, {}, entry.source);
    const std::string qualifier = entry.name + "::";
    // The keys are views of names held by the catalogue, which stay valid while the page is built.
    std::unordered_map<std::string_view, uint32_t> seen;
    // A class without fields gets no section, so no heading stands above nothing.
    if (!entry.fields.empty()) {
      out.append("<section aria-labelledby=\"fields\">\n<h2 id=\"fields\">Fields</h2>\n");
      for (const FieldEntry* field = entry.fields.head(); field != nullptr; field = field->next) {
        // A new key starts at 0 and is raised before use: the first "speed" is number 1, a second
        // one number 2.
        const std::string id = entryId("field-", field->name, ++seen[field->name]);
        appendField(out, *field, id, "h3");
        // Carries both names, so the field can be found as "speed" and as "Widget::speed".
        addRecord(field->name, qualifier + field->name, RecordKind::Field, pageId, id, field->source);
      }
      out.append("</section>\n");
    }
    // Methods count afresh. A method named like a field cannot clash with it, because the prefixes
    // "field-" and "method-" differ.
    seen.clear();
    if (!entry.methods.empty()) {
      out.append("<section aria-labelledby=\"methods\">\n<h2 id=\"methods\">Methods</h2>\n");
      for (const MethodEntry* method = entry.methods.head(); method != nullptr; method = method->next) {
        const std::string id = entryId("method-", method->name, ++seen[method->name]);
        appendMethod(out, *method, id, "h3");
        addRecord(method->name, qualifier + method->name, RecordKind::Method, pageId, id, method->source);
      }
      out.append("</section>\n");
    }
    endSitePage(out);
    writeFile(fileName, out);
  }

  template <typename Class>
  void writeClasses(const EntryList<Class>& list, const ListingKind& kind, RecordKind recordKind,
                    const char* filePrefix, const char* kindText) {
    // Serves objects and datablocks alike; the parameters carry what differs in file names and
    // wording.
    auto sorted = sortedForSite(list, [](const Class& e) { return e.name; });
    writeListing(
        kind, sorted, [](const Class* e) -> std::string_view { return e->name; },
        [&](std::string& out, const Class* e, DuplicateCounter::Counts counts, uint32_t,
            const std::string& listingPage) {
          // The listing entry gets an id but no record. The search leads to the class page
          // instead, and this id is the target of that page's link back.
          const std::string id = entryId(kind.idPrefix, e->name, counts.exact);
          // Takes the folded count where the id takes the exact one, so that names alike but for
          // case do not share a file where the file system ignores case.
          const std::string fileName = classFileName(filePrefix, e->name, counts.folded);
          out.append("<article class=\"entry\" id=\"" + id + "\">\n");
          appendEntryHeading(out, "h3", e->name, kindText, fileName);
          out.append("<dl class=\"facts\">\n");
          if constexpr (std::is_same_v<Class, ObjectEntry>) {
            appendFact(out, "Object type", objectKindText(e->kind), false);
          }
          appendFact(out, "Members",
                     countText(e->fields.size(), "field", "fields") + ", " +
                         countText(e->methods.size(), "method", "methods"),
                     false);
          appendSourceFact(out, catalogue_, e->source);
          out.append("</dl>\n</article>\n");
          // The class page is built and written while its listing page is still being put
          // together. It has a buffer of its own, but its number in the index follows that of the
          // listing: a listing numbered 4 has its first class at 5.
          writeClassPage(*e, fileName, kindText, recordKind, listingPage + "#" + id);
        },
        noGroup<const Class*>);
  }

  // One member whose owner names no class.
  struct Unattached {
    // Points into the field or method below, so it is valid as long as the catalogue is.
    const std::string* owner;
    // Null for a method; exactly one of the two pointers is set.
    const FieldEntry* field;
    const MethodEntry* method;
  };

  void writeUnattached() {
    std::vector<Unattached> members;
    members.reserve(catalogue_.unattachedFields.size() + catalogue_.unattachedMethods.size());
    // Fields go in before methods, and the stable sort below keeps that order within an owner.
    for (const FieldEntry* e = catalogue_.unattachedFields.head(); e != nullptr; e = e->next) {
      members.push_back({&e->owner, e, nullptr});
    }
    for (const MethodEntry* e = catalogue_.unattachedMethods.head(); e != nullptr; e = e->next) {
      members.push_back({&e->owner, nullptr, e});
    }
    // Owners in the site's order; one owner's members together, fields
    // before methods, each in the order they were found.
    std::stable_sort(members.begin(), members.end(), [](const Unattached& a, const Unattached& b) {
      // Asked in both directions, because two false answers are what shows that the site's order
      // does not tell the owners apart. Only then do the bytes decide, which keeps the members of
      // each exact owner name together.
      if (sitesBefore(*a.owner, *b.owner)) {
        return true;
      }
      if (sitesBefore(*b.owner, *a.owner)) {
        return false;
      }
      return *a.owner < *b.owner;
    });
    // Shared by the two callbacks below and kept from page to page: the owner last given a
    // heading, and how often each of its member names has been used.
    const std::string* currentOwner = nullptr;
    std::unordered_map<std::string, uint32_t> seen;
    writeListing(
        kUnattached, members, [](const Unattached& m) -> std::string_view { return *m.owner; },
        [&](std::string& out, const Unattached& m, DuplicateCounter::Counts, uint32_t pageId,
            const std::string&) {
          const bool isField = m.field != nullptr;
          const std::string& name = isField ? m.field->name : m.method->name;
          std::string id = isField ? "field-" : "method-";
          appendIdForm(id, *m.owner);
          // The id is made of prefix, owner, "--" and name, as several owners share a page and may
          // have members of the same name. The key's "f" or "m" counts fields and methods apart.
          id = entryId(id + "--", name, ++seen[std::string(isField ? "f" : "m") + name]);
          const std::string qualified = *m.owner + "::" + name;
          if (isField) {
            // One level below the owner's heading, which is an h3.
            appendField(out, *m.field, id, "h4");
            addRecord(name, qualified, RecordKind::Field, pageId, id, m.field->source);
          } else {
            appendMethod(out, *m.method, id, "h4");
            addRecord(name, qualified, RecordKind::Method, pageId, id, m.method->source);
          }
        },
        [&](std::string& out, const Unattached& m, bool firstOnPage) {
          // Compares the names, not the pointers, since each member points to its own copy of the
          // owner.
          if (currentOwner == nullptr || *currentOwner != *m.owner) {
            currentOwner = m.owner;
            // A new owner starts its counts again. An owner that runs on to a further page keeps
            // them and only gets its heading once more.
            seen.clear();
          } else if (!firstOnPage) {
            return;
          }
          out.append("<h3>Owner <code>");
          appendHtml(out, *m.owner);
          out.append("</code> <span class=\"kind\">names no class</span></h3>\n");
        });
  }

  void writeOverview() {
    std::string out;
    beginSitePage(out, "Overview");
    out.append(
        "<h1>Halcyne console reference</h1>\n"
        "<p>Every console declaration the scan found, by kind and sorted by name. Type in the search box "
        "(or press <kbd>/</kbd>) to find any entry by its name or as <code>Class::member</code>.</p>\n"
        "<table>\n<caption>Entries by kind</caption>\n"
        "<thead><tr><th scope=\"col\">Kind</th><th scope=\"col\">Entries</th></tr></thead>\n<tbody>\n");
    // Totals over the members that belong to a class; those without one have their own row, so no
    // member is counted twice.
    std::size_t fields = 0;
    std::size_t methods = 0;
    for (const ObjectEntry* e = catalogue_.objects.head(); e != nullptr; e = e->next) {
      fields += e->fields.size();
      methods += e->methods.size();
    }
    for (const DatablockEntry* e = catalogue_.datablocks.head(); e != nullptr; e = e->next) {
      fields += e->fields.size();
      methods += e->methods.size();
    }
    // Rows with a null `href` are totals spread over many class pages, with no single page to link
    // to.
    auto row = [&](const char* href, const char* label, std::size_t count) {
      out.append("<tr><th scope=\"row\">");
      if (href != nullptr) {
        out.append(std::string("<a href=\"") + href + "\">" + label + "</a>");
      } else {
        out.append(label);
      }
      out.append("</th><td>" + std::to_string(count) + "</td></tr>\n");
    };
    row("functions.html", "Console functions", catalogue_.functions.size());
    row("objects.html", "Console objects", catalogue_.objects.size());
    row("datablocks.html", "Datablocks", catalogue_.datablocks.size());
    row("events.html", "Console events", catalogue_.events.size());
    row("variables.html", "Console variables", catalogue_.variables.size());
    row(nullptr, "Fields of classes", fields);
    row(nullptr, "Methods of classes", methods);
    row("unattached.html", "Unattached members",
        catalogue_.unattachedFields.size() + catalogue_.unattachedMethods.size());
    out.append("</tbody>\n</table>\n");
    out.append("<p>Read from " + countText(catalogue_.sourceFiles.size(), "source file", "source files") +
               ".</p>\n");
    if (!catalogue_.diagnostics.empty()) {
      out.append(
          "<table>\n<caption>Notes from the run</caption>\n"
          "<thead><tr><th scope=\"col\">Note</th><th scope=\"col\">Count</th></tr></thead>\n<tbody>\n");
      const DiagnosticCounts counts = countByCode(catalogue_.diagnostics);
      // Within this loop `row` is the table's entry and hides the lambda above. Walking the table
      // gives the notes a fixed order, and a code that did not occur gets no row.
      for (const DiagnosticRow& row : kDiagnosticRows) {
        const std::size_t count = counts[static_cast<std::size_t>(row.code)];
        if (count > 0) {
          out.append("<tr><th scope=\"row\"><code>");
          appendHtml(out, row.text);
          out.append("</code></th><td>" + std::to_string(count) + "</td></tr>\n");
        }
      }
      out.append("</tbody>\n</table>\n");
    }
    endSitePage(out);
    writeFile("index.html", out);
  }

  // Held by reference, so the catalogue must outlive the writer.
  const Catalogue& catalogue_;
  SearchIndex index_;
  // Starts true and is only ever cleared, so one failed file decides the result of the run.
  bool ok_ = true;
};

}  // namespace

// The writer lasts for this call only, so each call starts with an empty index and no failures.
bool writeSite(const Catalogue& catalogue) { return SiteWriter(catalogue).run(); }
