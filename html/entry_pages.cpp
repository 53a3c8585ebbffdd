// The entry pages and their member tables.
#include "html/entry_pages.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/kinds.h"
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

void writeDetailLine(OutputFile& out, std::string_view label, int32_t value) {
  out.write(kSmallFont);
  out.write(label);
  out.writeInt(value);
  out.write("</FONT><BR>");
  out.newline();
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

void writeMemberRow(OutputFile& out, const FieldEntry& field) {
  out.write(kSmallFont);
  out.write("Name: ");
  writeEscaped(out, field.name);
  out.write("<BR>Return Type: ");
  writeEscaped(out, field.type);
  out.write("<BR>EnumTable: ");
  writeEscaped(out, field.enumTable);
  out.write("<BR># of Elements: ");
  writeEscaped(out, field.elementCount);
  out.write("<BR>Internal Variable Name: ");
  writeEscaped(out, field.internalName);
  out.write("<BR></FONT>");
  out.newline();
}

void writeMemberRow(OutputFile& out, const MethodEntry& method) {
  out.write(kSmallFont);
  out.write("Name: ");
  writeEscaped(out, method.name);
  out.write("<BR>Return Type: ");
  writeEscaped(out, method.returnType);
  out.write("<BR>Min Args: ");
  out.writeInt(method.minArgs);
  out.write("<BR>Max Args: ");
  out.writeInt(method.maxArgs);
  out.write("<BR>Usage: ");
  writeEscaped(out, method.usage);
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
  writeDetailLine(out, "Function Name: ", entry.name);
  writeDetailLine(out, "Return Type:   ", entry.returnType);
  writeDetailLine(out, "Min # of Args: ", entry.minArgs);
  writeDetailLine(out, "Max # of Args: ", entry.maxArgs);
  // The usage line carries the second "<BR>" that other pages put before
  // their back link.
  out.write(kSmallFont);
  out.write("Function Usage: ");
  writeEscaped(out, entry.usage);
  out.write("</FONT><BR><BR>");
  out.newline();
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
  writeDetailLine(out, "Variable Name: ", entry.name);
  writeDetailLine(out, "Type: ", entry.type);
  writeDetailLine(out, "Internal Name: ", entry.internalName);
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
