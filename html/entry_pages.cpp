// The entry pages and their member tables.
#include "html/entry_pages.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/kinds.h"
#include "catalogue/record_fields.h"
#include "html/html_escape.h"
#include "html/page_names.h"
#include "html/page_skeleton.h"
#include "platform/console.h"

namespace {

void writeBreakLine(OutputFile& out) {
  out.write("<BR>");
  out.newline();
}

// A detail line: the font tag, the label, the value, "</FONT><BR>".
void writeDetailLine(OutputFile& out, std::string_view label, std::string_view value) {
  out.write(kSmallFont);
  out.write(label);
  writeEscaped(out, value);
  out.write("</FONT><BR>");
  out.newline();
}

// The value of the record's field `row`: a text escaped, a count as digits.
template <typename Entry>
void writeFieldValue(OutputFile& out, const Entry& entry, const RecordField<Entry>& row) {
  if (row.text != nullptr) {
    writeEscaped(out, entry.*row.text);
  } else {
    out.writeInt(entry.*row.count);
  }
}

// A detail line for each field row the page shows, in its order; the last
// line ends with `lastEnding`.
template <typename Entry>
void writeFieldLines(OutputFile& out, const Entry& entry, std::string_view lastEnding = "</FONT><BR>") {
  std::size_t left = 0;
  forEachShownField<Entry>(&RecordField<Entry>::page, [&](const RecordField<Entry>&) { ++left; });
  forEachShownField<Entry>(&RecordField<Entry>::page, [&](const RecordField<Entry>& row) {
    out.write(kSmallFont);
    out.write(row.page.label);
    writeFieldValue(out, entry, row);
    out.write(--left == 0 ? lastEnding : std::string_view("</FONT><BR>"));
    out.newline();
  });
}

// A kind line: the label and the kind's own text, unescaped.
void writeKindLine(OutputFile& out, std::string_view label, std::string_view kind) {
  out.write(kSmallFont);
  out.write(label);
  out.write(kind);
  out.write("</FONT><BR>");
  out.newline();
}

void writeSectionHeading(OutputFile& out, std::string_view title) {
  out.write("<BR><HR>");
  out.write(kSmallFont);
  out.write(title);
  out.write("</FONT><BR>");
  out.newline();
}

// The members of a section alternate between two colours, counted from the
// section's first member (number 0).
void writeTableOpening(OutputFile& out, std::size_t number) {
  if (number % 2 == 0) {
    out.write("<table border=0 cellpadding=1 cellspacing=0 width=440><tr><td bgcolor=\"#C0C0FF\">");
  } else {
    out.write("<table border=0 cellpadding=1 cellspacing=0 width=440><tr><td bgcolor=\"#C0C0C0\">");
  }
  out.newline();
}

// How a member table ends. On an object page the closing and its "<BR>"
// share a line; on a datablock page the "<BR>" starts the next line. Either
// way the line stays open for what follows.
enum class TableClosing { ObjectPage, DatablockPage };

void writeTableClosing(OutputFile& out, TableClosing closing) {
  out.write("</td></tr></table>");
  if (closing == TableClosing::DatablockPage) {
    out.newline();
  }
  out.write("<BR>");
}

// A member's field rows on one line, each after "<BR>" but the first.
template <typename Member>
void writeMemberRow(OutputFile& out, const Member& member) {
  out.write(kSmallFont);
  std::string_view separator;
  forEachShownField<Member>(&RecordField<Member>::page, [&](const RecordField<Member>& row) {
    out.write(separator);
    out.write(row.page.label);
    writeFieldValue(out, member, row);
    separator = "<BR>";
  });
  out.write("<BR></FONT>");
  out.newline();
}

// Writes a section's heading and one table per member, or nothing for an
// empty list. The colours alternate from the first member of each section.
template <typename Member>
void writeMemberSection(OutputFile& out, std::string_view heading, const EntryList<Member>& members,
                        TableClosing closing) {
  if (members.empty()) {
    return;
  }
  writeSectionHeading(out, heading);
  std::size_t number = 0;
  for (const Member* member = members.head(); member != nullptr; member = member->next, ++number) {
    writeTableOpening(out, number);
    writeMemberRow(out, *member);
    writeTableClosing(out, closing);
  }
}

// The link back to the index page of the entry's kind, on a line of its own.
template <typename Entry>
void writeBackLinkLineToIndex(OutputFile& out, const Entry& entry) {
  const RecordKindRow& row = kindRowOf(entry);
  writeBackLinkLine(out, row.html.indexFileName, row.html.backLinkLabel);
}

// The same link ending the line before it, as a function page has it.
template <typename Entry>
void writeBackLinkToIndex(OutputFile& out, const Entry& entry) {
  const RecordKindRow& row = kindRowOf(entry);
  writeBackLink(out, row.html.indexFileName, row.html.backLinkLabel);
}

template <typename Entry>
void writePagesFrom(const Entry& first) {
  OutputFile out;
  for (const Entry* entry = &first; entry != nullptr; entry = entry->next) {
    const std::string fileName = pageFileNameOf(*entry);
    consoleLine("Writing: ", fileName);
    out.open(fileName, kEntryPageReport);
    writePageContent(out, *entry);
    out.close();
  }
}

}  // namespace

void writePageContent(OutputFile& out, const FunctionEntry& entry) {
  writeHeadLine(out, entry.name);
  writeHeadingLine(out, "ConsoleFunction: ", entry.name);
  writeBreakLine(out);
  // The last line (the usage) carries the second "<BR>" that other pages
  // put before their back link.
  writeFieldLines(out, entry, "</FONT><BR><BR>");
  writeBackLinkToIndex(out, entry);
  writePageEnd(out);
}

void writePageContent(OutputFile& out, const ObjectEntry& entry) {
  writeHeadLine(out, entry.name);
  writeHeadingLine(out, "ConsoleObject: ", entry.name);
  writeBreakLine(out);
  writeDetailLine(out, "Object Name: ", entry.name);
  writeKindLine(out, "Object Type: ", kindRow(entry.kind).name);
  writeMemberSection(out, "Fields:", entry.fields, TableClosing::ObjectPage);
  writeMemberSection(out, "Methods:", entry.methods, TableClosing::ObjectPage);
  writeBackLinkLineToIndex(out, entry);
  writePageEnd(out);
}

void writePageContent(OutputFile& out, const DatablockEntry& entry) {
  writeHeadLine(out, entry.name);
  writeHeadingLine(out, "Datablock: ", entry.name);
  writeBreakLine(out);
  writeDetailLine(out, "Datablock Name: ", entry.name);
  writeMemberSection(out, "Fields:", entry.fields, TableClosing::DatablockPage);
  writeBackLinkLineToIndex(out, entry);
  writePageEnd(out);
}

void writePageContent(OutputFile& out, const EventEntry& entry) {
  writeHeadLine(out, entry.name);
  writeHeadingLine(out, "ConsoleEvent: ", entry.name);
  writeBreakLine(out);
  writeDetailLine(out, "Event Name: ", entry.name);
  writeKindLine(out, "Event Type: ", kindRow(entry.kind).label);
  writeBackLinkLineToIndex(out, entry);
  writePageEnd(out);
}

void writePageContent(OutputFile& out, const VariableEntry& entry) {
  writeHeadLine(out, entry.name);
  writeHeadingLine(out, "Console Variable: ", entry.name);
  writeBreakLine(out);
  writeFieldLines(out, entry);
  writeBackLinkLineToIndex(out, entry);
  writePageEnd(out);
}

void writePage(const FunctionEntry& first) { writePagesFrom(first); }

const FunctionEntry& writePagesIn(const DirectoryHandle& in, const FunctionEntry& first, std::size_t count) {
  OutputFile out;
  const FunctionEntry* entry = &first;
  for (std::size_t page = 0;; ++page) {
    const std::string fileName = pageFileNameOf(*entry);
    consoleLine("Writing: ", fileName);
    out.open(in, fileName, kEntryPageReport);
    writePageContent(out, *entry);
    out.close();
    if (page + 1 >= count) {
      return *entry;
    }
    entry = entry->next;
  }
}
void writePage(const ObjectEntry& first) { writePagesFrom(first); }
void writePage(const DatablockEntry& first) { writePagesFrom(first); }
void writePage(const EventEntry& first) { writePagesFrom(first); }
void writePage(const VariableEntry& first) { writePagesFrom(first); }
