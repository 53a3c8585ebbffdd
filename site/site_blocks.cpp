// Entry rows of the reference site.
#include "site/site_blocks.h"

#include "site/site_output.h"
#include "site/site_pages.h"
#include "site/site_text.h"

// Builds the HTML tables and rows in which entries are shown, appending everything to the caller's
// string. A caller opens a table with RowTable::use, appends rows and ends with RowTable::close;
// the row functions neither open nor close a table. Each column set holds only the header cells
// after the first, which RowTable::use writes from the kind's name, so a row function must append
// its cells in the number and order of its set. The rows share the small helpers below, which
// write one cell each. The open table is known by the address of its column set, so callers should
// pass these objects and not copies.
const RowColumns kFunctionColumns = {"rows", RecordKind::Function,
                                     "<th scope=\"col\">Returns</th><th scope=\"col\">Usage</th>"
                                     "<th scope=\"col\">Arguments</th><th scope=\"col\">Source</th>"};
const RowColumns kEventColumns = {"rows", RecordKind::Event,
                                  "<th scope=\"col\">Kind</th><th scope=\"col\">Source</th>"};
const RowColumns kVariableColumns = {"rows", RecordKind::Variable,
                                     "<th scope=\"col\">Type</th><th scope=\"col\">Internal name</th>"
                                     "<th scope=\"col\">Source</th>"};
const RowColumns kObjectColumns = {"rows", RecordKind::Object,
                                   "<th scope=\"col\">Object type</th><th scope=\"col\">Members</th>"
                                   "<th scope=\"col\">Source</th>"};
const RowColumns kDatablockColumns = {"rows", RecordKind::Datablock,
                                      "<th scope=\"col\">Members</th><th scope=\"col\">Source</th>"};
// The class "rows code" goes with rows of plain cells: the member row functions pass false for
// asCode and write no code element, so with the class "rows" their text would lose its code look.
const RowColumns kFieldColumns = {"rows code", RecordKind::Field,
                                  "<th scope=\"col\">Type</th><th scope=\"col\">Details</th>"
                                  "<th scope=\"col\">Source</th>"};
const RowColumns kMethodColumns = {"rows code", RecordKind::Method,
                                   "<th scope=\"col\">Returns</th><th scope=\"col\">Usage</th>"
                                   "<th scope=\"col\">Arguments</th><th scope=\"col\">Source</th>"};
const RowColumns kCallbackColumns = {"rows code", RecordKind::Callback,
                                     "<th scope=\"col\">Returns</th><th scope=\"col\">Source</th>"};
// The same cells as kCallbackColumns under the class "rows", because appendGlobalCallbackRow
// writes the code elements itself. Being a separate object, it also counts as another table for
// RowTable::use.
const RowColumns kGlobalCallbackColumns = {"rows", RecordKind::Callback,
                                           "<th scope=\"col\">Returns</th><th scope=\"col\">Source</th>"};

// Starts at one for the name column, which `header` leaves out, and adds one for each "<th " in
// it: kEventColumns has two there and gives 3. The space is part of the pattern, so a header cell
// written as a bare "<th>" would not be counted.
std::size_t columnCount(const RowColumns& columns) {
  std::size_t count = 1;
  for (std::size_t at = columns.header.find("<th "); at != std::string_view::npos;
       at = columns.header.find("<th ", at + 1)) {
    ++count;
  }
  return count;
}

namespace {

// Leaves the row open until endRow. The id goes in as it stands, so it must already be fit for an
// attribute value.
void beginRow(std::string& out, const std::string& id) {
  out.append("<tr id=\"");
  out.append(id);
  out.append("\">");
}

// The name cell: the name as code, linked to `href` when that is set, and
// the badge of `mark` when there is one.
void appendNameCell(std::string& out, std::string_view name, std::string_view href,
                    std::string_view mark = {}) {
  out.append("<th scope=\"row\">");
  // `href` is appended unchanged, while the name goes through appendHtml, so the caller must pass
  // a link that is ready for an attribute. The same test further down keeps the closing tag paired
  // with this one.
  if (!href.empty()) {
    out.append("<a href=\"");
    out.append(href);
    out.append("\">");
  }
  out.append("<code>");
  appendHtml(out, name);
  out.append("</code>");
  if (!href.empty()) {
    out.append("</a>");
  }
  if (!mark.empty()) {
    out.append(" <span class=\"badge\">");
    out.append(mark);
    out.append("</span>");
  }
  out.append("</th>");
}

// The usage a row shows: a classic form's usage, whose text the design
// stripped of its blanks, gives way to the summary of the doc read from
// it; a newer form's usage is its summary already.
template <typename Entry>
std::string shownUsage(const Entry& entry) {
  // The null test has to come first, as not every entry has details. A classic form without a doc
  // has nothing to summarise and keeps its usage.
  if (entry.details != nullptr && entry.details->form.empty() && !entry.details->doc.empty()) {
    return summaryOf(entry.details->doc);
  }
  return entry.usage;
}

// The name cell of a member row, in a table whose cells are all code and
// whose first column the stylesheet shows as the rows' names. A member
// page holds thousands of these, so the cell is as plain as a cell goes.
void appendMemberNameCell(std::string& out, std::string_view name) {
  out.append("<td>");
  appendHtml(out, name);
  out.append("</td>");
}

// A field's internal name, and its element count and enumeration table
// where they are not the usual 1 and none.
std::string fieldDetails(const FieldEntry& field) {
  // Count and table are compared as text, so a count need not be a number. For example, "mWeights"
  // with the count "4" and the table "none" gives "mWeights, 4 elements".
  std::string text = field.internalName;
  if (field.elementCount != "1") {
    text += ", " + field.elementCount + " elements";
  }
  if (field.enumTable != "none") {
    text += ", table " + field.enumTable;
  }
  return text;
}

void appendCell(std::string& out, std::string_view text, bool asCode) {
  out.append(asCode ? "<td><code>" : "<td>");
  appendHtml(out, text);
  out.append(asCode ? "</code></td>" : "</td>");
}

// The link is markup already, so it is appended directly; appendCell would pass it through
// appendHtml as if it were text.
void appendSourceCell(std::string& out, const SiteOutput& site, const SourceLocation& source) {
  out.append("<td>");
  appendSourceLink(out, site, source);
  out.append("</td>");
}

void endRow(std::string& out) { out.append("</tr>\n"); }

// "3 fields, 1 method".
std::string membersText(std::size_t fields, std::size_t methods) {
  // Only exactly one takes the singular, so a count of zero is worded with the plural, as in "0
  // fields, 1 method".
  const RecordKindRow& field = kindRow(RecordKind::Field);
  const RecordKindRow& method = kindRow(RecordKind::Method);
  return std::to_string(fields) + " " + std::string(fields == 1 ? field.name : field.plural) + ", " +
         std::to_string(methods) + " " + std::string(methods == 1 ? method.name : method.plural);
}

}  // namespace

// Compares addresses, not contents, so calling it before every row costs nothing while the columns
// stay the same, but an equal copy of a column set would start a new table. `open_` is never
// dereferenced.
void RowTable::use(std::string& out, const RowColumns& columns) {
  if (open_ == &columns) {
    return;
  }
  // Does nothing when no table is open, so the first call needs no special case. It also clears
  // `open_`, which is why that is set only at the end.
  close(out);
  // The box scrolls a table too wide for the page, whose names never break
  // inside a word.
  out.append("<div class=\"table-box\">\n<table class=\"");
  out.append(columns.tableClass);
  out.append("\">\n<thead><tr><th scope=\"col\">");
  out.append(capitalised(kindRow(columns.kind).name));
  out.append("</th>");
  out.append(columns.header);
  out.append("</tr></thead>\n<tbody>\n");
  open_ = &columns;
}

// May be called repeatedly, since only an open table writes anything. Pass the string that `use`
// wrote to, or the end tags land in the wrong text. A later `use` of the same columns opens a new
// table.
void RowTable::close(std::string& out) {
  if (open_ != nullptr) {
    out.append("</tbody>\n</table>\n</div>\n");
    open_ = nullptr;
  }
}

// Cells in the order of kFunctionColumns. The empty href leaves the name unlinked, and the
// arguments cell is wording from argumentsText, not code.
void appendFunctionRow(std::string& out, const SiteOutput& site, const FunctionEntry& entry,
                       const std::string& id) {
  beginRow(out, id);
  appendNameCell(out, entry.name, {});
  appendCell(out, entry.returnType, true);
  appendCell(out, shownUsage(entry), true);
  appendCell(out, argumentsText(entry.minArgs, entry.maxArgs), false);
  appendSourceCell(out, site, entry.source);
  endRow(out);
}

// The kind cell comes from the entry's own kind, so events of different kinds can share the one
// table that RecordKind::Event heads.
void appendEventRow(std::string& out, const SiteOutput& site, const EventEntry& entry,
                    const std::string& id) {
  beginRow(out, id);
  appendNameCell(out, entry.name, {});
  appendCell(out, kindRow(entry.kind).siteLabel, false);
  appendSourceCell(out, site, entry.source);
  endRow(out);
}

// The only row here that passes a mark: siteMarkOf gives "constant" for a constant and an empty
// view otherwise, which leaves the badge out.
void appendVariableRow(std::string& out, const SiteOutput& site, const VariableEntry& entry,
                       const std::string& id) {
  beginRow(out, id);
  appendNameCell(out, entry.name, {}, siteMarkOf(entry));
  appendCell(out, entry.type, true);
  appendCell(out, entry.internalName, true);
  appendSourceCell(out, site, entry.source);
  endRow(out);
}

// `page` becomes the name's link unchanged. The members cell counts fields and methods only;
// callbacks are not part of it.
void appendObjectRow(std::string& out, const SiteOutput& site, const ObjectEntry& entry,
                     const std::string& id, const std::string& page) {
  beginRow(out, id);
  appendNameCell(out, entry.name, page);
  appendCell(out, kindRow(entry.kind).name, false);
  appendCell(out, membersText(entry.fields.size(), entry.methods.size()), false);
  appendSourceCell(out, site, entry.source);
  endRow(out);
}

// The object row without its type cell, matching kDatablockColumns, which has two cells after the
// name.
void appendDatablockRow(std::string& out, const SiteOutput& site, const DatablockEntry& entry,
                        const std::string& id, const std::string& page) {
  beginRow(out, id);
  appendNameCell(out, entry.name, page);
  appendCell(out, membersText(entry.fields.size(), entry.methods.size()), false);
  appendSourceCell(out, site, entry.source);
  endRow(out);
}

// Forwards with an empty link, so that linked and unlinked field rows cannot drift apart in their
// cells.
void appendFieldRow(std::string& out, const SiteOutput& site, const FieldEntry& field,
                    const std::string& id) {
  appendLinkedFieldRow(out, site, field, id, {});
}

void appendLinkedFieldRow(std::string& out, const SiteOutput& site, const FieldEntry& field,
                          const std::string& id, std::string_view typeHref) {
  beginRow(out, id);
  appendMemberNameCell(out, field.name);
  // Without a target the type is a plain cell, so no empty link is written. Unlike the href of
  // appendNameCell, `typeHref` goes through appendHtml here and must not be escaped beforehand.
  if (typeHref.empty()) {
    appendCell(out, field.type, false);
  } else {
    out.append("<td><a href=\"");
    appendHtml(out, typeHref);
    out.append("\">");
    appendHtml(out, field.type);
    out.append("</a></td>");
  }
  appendCell(out, fieldDetails(field), false);
  appendSourceCell(out, site, field.source);
  endRow(out);
}

// Takes its usage from shownUsage as functions do, but writes plain cells to suit the "rows code"
// table of kMethodColumns.
void appendMethodRow(std::string& out, const SiteOutput& site, const MethodEntry& method,
                     const std::string& id) {
  beginRow(out, id);
  appendMemberNameCell(out, method.name);
  appendCell(out, method.returnType, false);
  appendCell(out, shownUsage(method), false);
  appendCell(out, argumentsText(method.minArgs, method.maxArgs), false);
  appendSourceCell(out, site, method.source);
  endRow(out);
}

void appendCallbackRow(std::string& out, const SiteOutput& site, const CallbackEntry& callback,
                       const std::string& id) {
  beginRow(out, id);
  appendMemberNameCell(out, callback.name);
  appendCell(out, callback.returnType, false);
  appendSourceCell(out, site, callback.source);
  endRow(out);
}

// Differs from appendCallbackRow in its cells' markup: the name is a row header and both name and
// return type carry their own code element, as the table's class is "rows".
void appendGlobalCallbackRow(std::string& out, const SiteOutput& site, const CallbackEntry& callback,
                             const std::string& id) {
  beginRow(out, id);
  appendNameCell(out, callback.name, {});
  appendCell(out, callback.returnType, true);
  appendSourceCell(out, site, callback.source);
  endRow(out);
}
