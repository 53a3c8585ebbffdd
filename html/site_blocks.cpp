// Entry blocks of the reference site.
#include "html/site_blocks.h"

#include "html/site_pages.h"
#include "html/site_text.h"

// Appends the HTML of single entries to a string that the listing and class pages build up. Each
// block is an article with the caller's id, a heading from appendEntryHeading and a list of facts
// that ends with the source. Nothing is kept between calls, so the order of blocks on a page is
// the order of the calls. Ids, hrefs and heading levels are written unescaped, so callers must
// pass text that fits an HTML attribute or tag and ids that are unique on their page.
const char* objectKindText(ObjectKind kind) { return kind == ObjectKind::CONOBJECT ? "CONOBJECT" : "NETOBJECT"; }

const char* eventKindText(EventKind kind) {
  switch (kind) {
    case EventKind::ClientEvent:
      return "client event";
    case EventKind::NetEvent:
      return "net event";
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    // Having no default label lets a compiler warn when a new enumerator is not handled here.
    case EventKind::ServerEvent:
      break;
  }
  return "server event";
}

// Only the name is escaped; level, kind and href go out as given. The same test of href guards the
// opening and the closing of the link, so the two must change together. The class listing passes
// an href to lead to the class's page; the blocks below leave it empty, since they already show
// the whole entry.
void appendEntryHeading(std::string& out, const char* level, std::string_view name, std::string_view kind,
                        const std::string& href) {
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

// The function, event and variable blocks share one parameter list because writeSimpleListing
// takes any of them as its `append` and calls it with these four arguments. A parameter added to
// one of them would no longer fit that call.
void appendFunctionBlock(std::string& out, const Catalogue& catalogue, const FunctionEntry& entry,
                         const std::string& id) {
  out.append("<article class=\"entry\" id=\"" + id + "\">\n");
  appendEntryHeading(out, "h3", entry.name, "function");
  out.append("<dl class=\"facts\">\n");
  appendFact(out, "Usage", entry.usage, true);
  appendFact(out, "Returns", entry.returnType, true);
  appendArgumentsFact(out, entry.minArgs, entry.maxArgs);
  appendSourceFact(out, catalogue, entry.source);
  out.append("</dl>\n</article>\n");
}

void appendEventBlock(std::string& out, const Catalogue& catalogue, const EventEntry& entry,
                      const std::string& id) {
  out.append("<article class=\"entry\" id=\"" + id + "\">\n");
  appendEntryHeading(out, "h3", entry.name, eventKindText(entry.kind));
  out.append("<dl class=\"facts\">\n");
  appendSourceFact(out, catalogue, entry.source);
  out.append("</dl>\n</article>\n");
}

void appendVariableBlock(std::string& out, const Catalogue& catalogue, const VariableEntry& entry,
                         const std::string& id) {
  out.append("<article class=\"entry\" id=\"" + id + "\">\n");
  appendEntryHeading(out, "h3", entry.name, "variable");
  out.append("<dl class=\"facts\">\n");
  appendFact(out, "Type", entry.type, true);
  appendFact(out, "Internal name", entry.internalName, true);
  appendSourceFact(out, catalogue, entry.source);
  out.append("</dl>\n</article>\n");
}

// Field and method blocks take the heading level from the caller, so that it can fit the headings
// around them; a class page passes "h3", one below its "h2" section headings.
void appendFieldBlock(std::string& out, const Catalogue& catalogue, const FieldEntry& field,
                      const std::string& id, const char* level) {
  out.append("<article class=\"entry\" id=\"" + id + "\">\n");
  appendEntryHeading(out, level, field.name, "field");
  out.append("<dl class=\"facts\">\n");
  appendFact(out, "Type", field.type, true);
  appendFact(out, "Enumeration table", field.enumTable, true);
  appendFact(out, "Elements", field.elementCount, true);
  appendFact(out, "Internal name", field.internalName, true);
  appendSourceFact(out, catalogue, field.source);
  out.append("</dl>\n</article>\n");
}

void appendMethodBlock(std::string& out, const Catalogue& catalogue, const MethodEntry& method,
                       const std::string& id, const char* level) {
  out.append("<article class=\"entry\" id=\"" + id + "\">\n");
  appendEntryHeading(out, level, method.name, "method");
  out.append("<dl class=\"facts\">\n");
  appendFact(out, "Usage", method.usage, true);
  appendFact(out, "Returns", method.returnType, true);
  appendArgumentsFact(out, method.minArgs, method.maxArgs);
  appendSourceFact(out, catalogue, method.source);
  out.append("</dl>\n</article>\n");
}
