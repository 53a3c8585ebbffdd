// The main index page and the kind index pages.
#include "html/index_pages.h"

#include <cstddef>
#include <string>

#include "catalogue/catalogue.h"
#include "html/page_names.h"
#include "html/page_skeleton.h"

namespace {

// What tells the five kind index pages apart; one row per IndexKind, in the
// order of its values.
struct KindIndexRow {
  const char* fileName;
  const char* title;
  const char* heading;
};

constexpr KindIndexRow kKindIndexRows[] = {
    {"functions.html", "Tomewright - Console Function Index", "Console Function Index"},
    {"objects.html", "Tomewright - Console Object Index", "Console Object Index"},
    {"datablocks.html", "Tomewright - Console Datablock Index", "Console Datablock Index"},
    {"events.html", "Tomewright - Console Event Index", "Console Events Index"},
    {"vars.html", "Tomewright - Console Variables Index", "Console Variables Index"},
};

const KindIndexRow& rowOf(IndexKind kind) { return kKindIndexRows[static_cast<std::size_t>(kind)]; }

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
    out.write(pageHref(pageFileNameOf(*entry)));
    out.write("\">");
    out.writeEscaped(entry->name);
    out.write("</a><BR>");
    out.newline();
  }
}

}  // namespace

std::string_view kindIndexFileName(IndexKind kind) { return rowOf(kind).fileName; }

void writeMainIndexContent(OutputFile& out, std::string_view title) {
  writeHeadLine(out, title);
  writeHeadingLine(out, "Halcyne Console Documentation");
  out.write("<BR>");
  out.newline();
  out.write("<CENTER>");
  writeMainIndexLink(out, "functions.html", "|Console Functions| &nbsp;");
  out.newline();
  writeMainIndexLink(out, "objects.html", "|Console Objects| &nbsp;");
  out.newline();
  writeMainIndexLink(out, "datablocks.html", "|Datablocks| &nbsp;");
  out.newline();
  writeMainIndexLink(out, "events.html", "|Events| &nbsp");
  out.newline();
  writeMainIndexLink(out, "vars.html", "|Variables|");
  out.write("</CENTER>");
  out.newline();
  writePageEnd(out);
}

bool writeMainIndex(std::string_view title) {
  OutputFile out;
  if (!out.open(std::string(kMainIndexFileName), kIndexPageReport)) {
    return false;
  }
  writeMainIndexContent(out, title);
  return out.close();
}

void writeKindIndexContent(OutputFile& out, const Catalogue& catalogue, IndexKind kind) {
  const KindIndexRow& row = rowOf(kind);
  writeHeadLine(out, row.title);
  out.write("<HR>");
  out.newline();
  writeHeadingLine(out, row.heading);
  out.write("<HR>");
  out.newline();
  out.write("<BR>");
  out.newline();
  switch (kind) {
    case IndexKind::Functions:
      writeLinkLines(out, catalogue.functions);
      break;
    case IndexKind::Objects:
      writeLinkLines(out, catalogue.objects);
      break;
    case IndexKind::Datablocks:
      writeLinkLines(out, catalogue.datablocks);
      break;
    case IndexKind::Events:
      writeLinkLines(out, catalogue.events);
      break;
    case IndexKind::Variables:
      writeLinkLines(out, catalogue.variables);
      break;
  }
  writeBackLinkLine(out, "index.html", "Return to Main");
  writePageEnd(out);
}

bool writeKindIndex(const Catalogue& catalogue, IndexKind kind) {
  OutputFile out;
  if (!out.open(rowOf(kind).fileName, kIndexPageReport)) {
    return false;
  }
  writeKindIndexContent(out, catalogue, kind);
  return out.close();
}
