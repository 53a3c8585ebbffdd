// The main index page and the kind index pages.
#include "html/index_pages.h"

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/kind_lists.h"
#include "html/html_escape.h"
#include "html/page_names.h"
#include "html/page_skeleton.h"

namespace {

// Builds the pages that lead into the entry pages: a main index linking each kind's index, and a
// kind index linking that kind's entries. A content function fills a page through an OutputFile,
// and its wrapper opens the file, calls it and closes it. Targets and labels from the kind table
// go out as they stand, while entry names are escaped.
void writeMainIndexLink(OutputFile& out, std::string_view target, std::string_view label) {
  out.write(kSmallFont);
  out.write("<a href=\"");
  out.write(target);
  out.write("\">");
  out.write(label);
  out.write("</a>");
  out.write("</FONT>");
}

template <typename Entry>
void writeLinkLines(OutputFile& out, const EntryList<Entry>& list) {
  for (const Entry* entry = list.head(); entry != nullptr; entry = entry->next) {
    out.write("<a href=\"");
    // pageFileNameOf gives the name on disk and pageHref then encodes it for the link: an entry "a
    // b" has the file "a b.html" and the href "a%20b.html".
    out.write(pageHref(pageFileNameOf(*entry)));
    out.write("\">");
    writeEscaped(out, entry->name);
    out.write("</a><BR>");
    out.newline();
  }
}

}  // namespace

void writeMainIndexContent(OutputFile& out, std::string_view title) {
  writeHeadLine(out, title);
  writeHeadingLine(out, "Halcyne Console Documentation");
  out.write("<BR>");
  out.newline();
  out.write("<CENTER>");
  bool first = true;
  for (const RecordKindRow& row : kRecordKindRows) {
    if (isMemberKind(row.kind)) {
      continue;
    }
    // The newline goes before each link but the first, so five links fill five lines, the outer
    // two shared with the CENTER tags; three lines before and two after make ten.
    if (!first) {
      out.newline();
    }
    first = false;
    writeMainIndexLink(out, row.html.indexFileName, row.html.mainIndexLabel);
  }
  out.write("</CENTER>");
  out.newline();
  writePageEnd(out);
}

void writeMainIndex(std::string_view title) {
  OutputFile out;
  out.open(std::string(kMainIndexFileName), kIndexPageReport);
  writeMainIndexContent(out, title);
  out.close();
}

void writeKindIndexContent(OutputFile& out, const Catalogue& catalogue, RecordKind kind) {
  const RecordKindRow& row = kindRow(kind);
  writeHeadLine(out, row.html.indexTitle);
  out.write("<HR>");
  out.newline();
  writeHeadingLine(out, row.html.indexHeading);
  out.write("<HR>");
  out.newline();
  out.write("<BR>");
  out.newline();
  // The list's entry type depends on the kind, so the visitor is generic. An empty list adds no
  // lines.
  visitKindList(catalogue, kind,
                [&out](const auto& list, const RecordKindRow&) { writeLinkLines(out, list); });
  writeBackLinkLine(out, kMainIndexFileName, "Return to Main");
  writePageEnd(out);
}

void writeKindIndex(const Catalogue& catalogue, RecordKind kind) {
  OutputFile out;
  out.open(std::string(kindRow(kind).html.indexFileName), kIndexPageReport);
  writeKindIndexContent(out, catalogue, kind);
  out.close();
}
