// The overview page.
#include "html/site_overview.h"

#include <string>

#include "catalogue/page_names.h"
#include "html/site_details.h"
#include "html/site_listings.h"
#include "html/site_pages.h"
#include "html/site_problems.h"
#include "html/site_text.h"

// Builds index.html in one string and hands it to the site as a single file. Member totals are
// summed first from the object and datablock lists; then a table gives the count of each kind,
// followed by the groups, source files and problems as far as there are any to tell of. The links
// are plain file names, so the listing pages have to be written under the same names for them to
// lead anywhere.
void writeOverview(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  std::string out;
  beginSitePage(out, siteNameOf(catalogue), "Overview");
  out.append("<h1>");
  appendHtml(out, siteNameOf(catalogue));
  out.append(
      "</h1>\n"
      "<p>Every console declaration the scan found, by kind and sorted by name. Type in the search box "
      "(or press <kbd>/</kbd>) to find any entry by its name or as <code>Class::member</code>.</p>\n"
      "<table>\n<caption>Entries by kind</caption>\n"
      "<thead><tr><th scope=\"col\">Kind</th><th scope=\"col\">Entries</th></tr></thead>\n<tbody>\n");
  // These totals cover members of known classes only; members without one are counted in their own
  // row below. An object with 3 fields and a datablock with 2 give 5.
  std::size_t fields = 0;
  std::size_t methods = 0;
  std::size_t callbacks = 0;
  for (const ObjectEntry* e = catalogue.objects.head(); e != nullptr; e = e->next) {
    fields += e->fields.size();
    methods += e->methods.size();
    callbacks += e->callbacks.size();
  }
  for (const DatablockEntry* e = catalogue.datablocks.head(); e != nullptr; e = e->next) {
    fields += e->fields.size();
    methods += e->methods.size();
    callbacks += e->callbacks.size();
  }
  // A null `href` gives a label without a link, for totals that have no page of their own. Both
  // texts go in unescaped, so they must already be fit for HTML.
  auto row = [&](const char* href, const char* label, std::size_t count) {
    out.append("<tr><th scope=\"row\">");
    if (href != nullptr) {
      out.append(std::string("<a href=\"") + href + "\">" + label + "</a>");
    } else {
      out.append(label);
    }
    out.append("</th><td>" + std::to_string(count) + "</td></tr>\n");
  };
  row("functions.html", "Console functions", catalogue.functions.size());
  row("objects.html", "Console objects", catalogue.objects.size());
  row("datablocks.html", "Datablocks", catalogue.datablocks.size());
  row("events.html", "Console events", catalogue.events.size());
  row("variables.html", "Console variables", catalogue.variables.size());
  // Left out at zero, unlike the kinds above, which show a 0.
  if (!catalogue.globalCallbacks.empty()) {
    // Kept in a named string because the row takes a bare pointer, which must stay valid through
    // the call.
    const std::string page = std::string(kCallbackListingBase) + std::string(kPageSuffix);
    row(page.c_str(), kCallbackListing.title, catalogue.globalCallbacks.size());
  }
  row(nullptr, "Fields of classes", fields);
  row(nullptr, "Methods of classes", methods);
  if (callbacks > 0) {
    row(nullptr, "Callbacks of classes", callbacks);
  }
  row("unattached.html", "Unattached members",
      catalogue.unattachedFields.size() + catalogue.unattachedMethods.size());
  out.append("</tbody>\n</table>\n");
  if (!site.groups().empty()) {
    out.append("<p>The documentation puts entries into <a href=\"" + std::string(kGroupsPage) + "\">" +
               countText(site.groups().size(), "group", "groups") + "</a>.</p>\n");
  }
  out.append("<p>Read from " + countText(catalogue.sourceFiles.size(), "source file", "source files") +
             ".</p>\n");
  if (!catalogue.diagnostics.empty()) {
    out.append(std::string("<p>The run noted <a href=\"") + kProblemsPage + "\">" +
               countText(catalogue.diagnostics.size(), "problem", "problems") + "</a>.</p>\n");
    out.append(
        "<table>\n<caption>Notes from the run</caption>\n"
        "<thead><tr><th scope=\"col\">Note</th><th scope=\"col\">Count</th></tr></thead>\n<tbody>\n");
    const DiagnosticCounts counts = countByCode(catalogue.diagnostics);
    // Walks the table of codes rather than the diagnostics, so the rows keep the table's order and
    // each code appears once, with its count looked up by the code's number. Codes that never
    // occurred are skipped.
    for (const DiagnosticRow& diagnosticRow : kDiagnosticRows) {
      const std::size_t count = counts[static_cast<std::size_t>(diagnosticRow.code)];
      if (count > 0) {
        // The link's target is "code-" and the code's text, so the problems page has to build its
        // ids from the same text.
        out.append(std::string("<tr><th scope=\"row\"><a href=\"") + kProblemsPage + "#code-");
        appendHtml(out, diagnosticRow.text);
        out.append("\"><code>");
        appendHtml(out, diagnosticRow.text);
        out.append("</code></a></th><td>" + std::to_string(count) + "</td></tr>\n");
      }
    }
    out.append("</tbody>\n</table>\n");
  }
  endSitePage(out);
  site.writeFile("index.html", out);
}
