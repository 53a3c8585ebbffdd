// The Changes page.
#include "site/site_changes.h"

#include <string_view>
#include <vector>

#include "site/site_pages.h"
#include "site/site_text.h"

namespace {

// Writes the page of the entries removed, changed and added between two catalogues, or nothing
// when the catalogue carries no comparison. writeChangesPage puts the counts into an opening
// paragraph and calls appendSection once per list. That function writes the heading and table, and
// appendEntryName chooses between a link and plain code for each entry. A section only refers to
// its list, so it must not outlive the report.
struct ChangesSection {
  std::string_view id;
  std::string_view title;
  const std::vector<ApiChangeEntry>& entries;
  bool linked;  // the entries are in this run's catalogue, and so may have a page on this site
};

void appendEntryName(std::string& out, SiteOutput& site, const ApiChangeEntry& entry, bool linked) {
  const std::string label = entry.isMember ? entry.className + "::" + entry.name : entry.name;
  // Enumerations have no page, and a name of theirs would lead to another kind's.
  const std::string href = linked && entry.kind != "enum" ? site.linkOf(label) : std::string();
  // An entry that was not looked up and one for which linkOf gave nothing both arrive here with an
  // empty href and are shown as plain code.
  if (href.empty()) {
    out.append("<code>");
    appendHtml(out, label);
    out.append("</code>");
    return;
  }
  out.append("<a href=\"");
  appendHtml(out, href);
  out.append("\"><code>");
  appendHtml(out, label);
  out.append("</code></a>");
}

void appendSection(std::string& out, SiteOutput& site, const ChangesSection& section) {
  out.append("<section aria-labelledby=\"" + std::string(section.id) + "\">\n<h2 id=\"" +
             std::string(section.id) + "\">" + std::string(section.title) + " (" +
             std::to_string(section.entries.size()) + ")</h2>\n");
  // This early return has to close the section itself, as the end tags below are not reached.
  if (section.entries.empty()) {
    out.append("<p>none</p>\n</section>\n");
    return;
  }
  // The extra column hangs on the section's id, so the id given in writeChangesPage must stay
  // "changed". Header and cells test the same flag, which keeps their number equal.
  const bool withChanges = section.id == "changed";
  out.append(
      "<table class=\"rows changes\">\n<thead><tr><th scope=\"col\">Kind</th><th scope=\"col\">Entry</th>");
  if (withChanges) {
    out.append("<th scope=\"col\">Changes</th>");
  }
  out.append("<th scope=\"col\">Source</th></tr></thead>\n<tbody>\n");
  for (const ApiChangeEntry& entry : section.entries) {
    out.append("<tr><td>");
    appendHtml(out, entry.kind);
    out.append("</td><td>");
    appendEntryName(out, site, entry, section.linked);
    out.append("</td>");
    if (withChanges) {
      out.append("<td><ul>");
      for (const ApiMemberChange& change : entry.changes) {
        out.append("<li><code>");
        appendHtml(out, change.member);
        out.append("</code>: <code>");
        appendHtml(out, change.oldText);
        // The three bytes are the arrow in UTF-8. The space ends the last hex escape; a hex digit
        // directly after it would be read as part of it.
        out.append("</code> \xE2\x86\x92 <code>");
        appendHtml(out, change.newText);
        out.append("</code></li>");
      }
      out.append("</ul></td>");
    }
    out.append("<td><span class=\"source\">");
    appendHtml(out, entry.sourceText);
    out.append("</span></td></tr>\n");
  }
  out.append("</tbody>\n</table>\n</section>\n");
}

}  // namespace

// Counts in the order added, removed, changed, which is not the order of the page's sections: "2
// added, 0 removed, 5 changed".
std::string changeCountsText(const ApiChanges& changes) {
  return std::to_string(changes.added.size()) + " added, " + std::to_string(changes.removed.size()) +
         " removed, " + std::to_string(changes.changed.size()) + " changed";
}

void writeChangesPage(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  if (catalogue.changes == nullptr) {
    return;
  }
  const ApiChanges& changes = *catalogue.changes;
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), "Changes");
  // The earlier catalogue goes unnamed: its path is the machine's, and the
  // same trees give the same pages wherever they are documented.
  out.append(
      "<h1>Changes</h1>\n<p>What the console API removed, changed and added since the earlier catalogue "
      "that <code>CompareWith</code> names: " +
      changeCountsText(changes) + ".</p>\n");
  // Removed entries are absent from this run's catalogue, so no link is looked up for them; a
  // lookup by label could at best find something else.
  appendSection(out, site, {"removed", "Removed", changes.removed, false});
  appendSection(out, site, {"changed", "Changed", changes.changed, true});
  appendSection(out, site, {"added", "Added", changes.added, true});
  endSitePage(out);
  site.writeFile(kChangesPage, out);
}
