// The Problems page.
#include "site/site_problems.h"

#include <string>
#include <string_view>

#include "site/site_listings.h"
#include "site/site_pages.h"
#include "site/site_text.h"

namespace {

// Where a diagnostic arose, as the page shows it: a source file relative to
// the scan root with its line (linked through SourceLink when there is
// one), the configuration file's own name with its line (the directories
// it was named with are the machine's), or "the run".
void appendWhere(std::string& out, const RunSettings& settings, const Diagnostic& diagnostic) {
  // The first two origins write their own markup and return; None leaves the switch and gets the
  // plain words after it.
  switch (diagnostic.origin) {
    case DiagnosticOrigin::SourceTree: {
      std::string text = diagnostic.file;
      if (diagnostic.line > 0) {
        text += ":" + std::to_string(diagnostic.line);
      }
      if (settings.sourceLink.empty()) {
        out.append("<span class=\"source\">");
        appendHtml(out, text);
        out.append("</span>");
      } else {
        out.append("<a class=\"source\" href=\"");
        // The URL is made from the file and line themselves, not from the shown text, and is
        // escaped because it stands inside a quoted attribute.
        appendHtml(out, sourceLinkUrl(settings.sourceLink, diagnostic.file, diagnostic.line));
        out.append("\">");
        appendHtml(out, text);
        out.append("</a>");
      }
      return;
    }
    case DiagnosticOrigin::ConfigFile: {
      std::string_view name = diagnostic.file;
      // Cuts after the last separator of either style, so "conf/x.cfg" and "conf\x.cfg" both show
      // as "x.cfg". A name without one is shown whole.
      const std::size_t cut = name.find_last_of("/\\");
      if (cut != std::string_view::npos) {
        name.remove_prefix(cut + 1);
      }
      out.append("<span class=\"source\">");
      appendHtml(out, name);
      out.append(":" + std::to_string(diagnostic.line) + "</span>");
      return;
    }
    case DiagnosticOrigin::None:
      break;
  }
  out.append("the run");
}

}  // namespace

void writeProblems(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  // The overview links to this page only when there are diagnostics, so leaving the file out
  // breaks no link.
  if (catalogue.diagnostics.empty()) {
    return;
  }
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), "Problems");
  out.append("<h1>Problems</h1>\n<p>");
  out.append(countText(catalogue.diagnostics.size(), "problem", "problems"));
  out.append(
      " the run noted, by code: what the documentation lost or what the configuration asked for in "
      "vain.</p>\n");
  const DiagnosticCounts counts = countByCode(catalogue.diagnostics);
  for (const DiagnosticRow& row : kDiagnosticRows) {
    const std::size_t count = counts[static_cast<std::size_t>(row.code)];
    // A code nobody reported gets no section, just as it gets no row in the overview's table.
    if (count == 0) {
      continue;
    }
    // The overview's links end in this id, so its form is shared between the two pages.
    const std::string id = "code-" + std::string(row.text);
    out.append("<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\"><code>");
    appendHtml(out, row.text);
    out.append("</code> (" + std::to_string(count) + ")</h2>\n");
    out.append(
        "<table class=\"rows\">\n<thead><tr><th scope=\"col\">Where</th><th scope=\"col\">Message</th>"
        "</tr></thead>\n<tbody>\n");
    // Goes through the full list again for each code that has a section, which keeps the
    // diagnostics of one code in the order the run recorded them.
    for (const Diagnostic& diagnostic : catalogue.diagnostics) {
      if (diagnostic.code != row.code) {
        continue;
      }
      out.append("<tr><td>");
      appendWhere(out, site.settings(), diagnostic);
      out.append("</td><td>");
      appendHtml(out, diagnostic.message);
      out.append("</td></tr>\n");
    }
    out.append("</tbody>\n</table>\n</section>\n");
  }
  endSitePage(out);
  site.writeFile(kProblemsPage, out);
}
