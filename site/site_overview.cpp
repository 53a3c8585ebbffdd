// The overview page.
#include "site/site_overview.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/kind_lists.h"
#include "catalogue/kinds.h"
#include "catalogue/page_names.h"
#include "site/site_changes.h"
#include "site/site_classes.h"
#include "site/site_details.h"
#include "site/site_listings.h"
#include "site/site_pages.h"
#include "site/site_problems.h"
#include "site/site_text.h"

namespace {

// How many records of each kind the catalogue holds, by kind; members
// counted on their classes.
using RecordCounts = std::array<std::size_t, kRecordKindCount>;

template <std::size_t I>
void countKind(const Catalogue& catalogue, RecordCounts& counts) {
  constexpr RecordKind kKind = static_cast<RecordKind>(I);
  // Must be decided at compile time: the branch is then not instantiated for member kinds, so
  // listOf is never asked for a list of one.
  if constexpr (!isMemberKind(kKind)) {
    const auto& list = listOf<kKind>(catalogue);
    counts[I] = list.size();
    if constexpr (isClassKind(kKind)) {
      // Member slots are added to, not set, because every class kind contributes. Two classes with
      // 3 and 4 fields raise the Field slot by 7.
      for (const auto* entry = list.head(); entry != nullptr; entry = entry->next) {
        counts[static_cast<std::size_t>(RecordKind::Field)] += entry->fields.size();
        counts[static_cast<std::size_t>(RecordKind::Method)] += entry->methods.size();
        counts[static_cast<std::size_t>(RecordKind::Callback)] += entry->callbacks.size();
      }
    }
  }
}

// The fold calls countKind once for each index in the sequence. The counts must start at zero,
// since member slots are only ever added to.
template <std::size_t... I>
RecordCounts countKinds(const Catalogue& catalogue, std::index_sequence<I...>) {
  RecordCounts counts{};
  (countKind<I>(catalogue, counts), ...);
  return counts;
}

// Covers the kinds numbered 0 to kRecordKindCount - 1, so a kind's number doubles as its index in
// the array.
RecordCounts recordCounts(const Catalogue& catalogue) {
  return countKinds(catalogue, std::make_index_sequence<kRecordKindCount>());
}

}  // namespace

void writeOverview(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), "Overview");
  out.append("<h1>");
  appendHtml(out, siteNameOf(site.settings()));
  out.append(
      "</h1>\n"
      "<p>Every console declaration the scan found, by kind and sorted by name. Type in the search box "
      "(or press <kbd>/</kbd>) to find any entry by its name or as <code>Class::member</code>.</p>\n"
      "<table>\n<caption>Entries by kind</caption>\n"
      "<thead><tr><th scope=\"col\">Kind</th><th scope=\"col\">Entries</th></tr></thead>\n<tbody>\n");
  const RecordCounts counts = recordCounts(catalogue);
  // Appends one table row; an empty `base` gives a label without a link. The label goes out
  // unescaped, so pass only text that is already fit for HTML.
  auto row = [&](std::string_view base, const std::string& label, std::size_t count) {
    out.append("<tr><th scope=\"row\">");
    if (!base.empty()) {
      out.append("<a href=\"" + std::string(base) + std::string(kPageSuffix) + "\">" + label + "</a>");
    } else {
      out.append(label);
    }
    out.append("</th><td>" + std::to_string(count) + "</td></tr>\n");
  };
  // Each kind with a listing, then the members of classes, which have none.
  for (const RecordKindRow& kindRow : kRecordKindRows) {
    if (!isMemberKind(kindRow.kind)) {
      row(kindRow.site.listingName, std::string(kindRow.site.listingTitle),
          counts[static_cast<std::size_t>(kindRow.kind)]);
    }
  }
  // Callbacks, read from the newer forms only, have rows only where there are some.
  if (!catalogue.globalCallbacks.empty()) {
    row(kCallbackListing.base, std::string(kCallbackListing.title), catalogue.globalCallbacks.size());
  }
  for (const RecordKindRow& kindRow : kRecordKindRows) {
    const std::size_t count = counts[static_cast<std::size_t>(kindRow.kind)];
    // Fields and methods keep their row even at 0, while class callbacks get one only when there
    // are some.
    if (isMemberKind(kindRow.kind) && (count > 0 || kindRow.kind != RecordKind::Callback)) {
      row({}, capitalised(kindRow.plural) + " of classes", count);
    }
  }
  // One row for all three unattached lists, shown even at 0: 2 fields, 1 method and no callbacks
  // give 3.
  row(kUnattachedListing.base, std::string(kUnattachedListing.title),
      catalogue.unattachedFields.size() + catalogue.unattachedMethods.size() +
          catalogue.unattachedCallbacks.size());
  out.append("</tbody>\n</table>\n");
  // Shows only the groups noted so far, so whatever notes groups has to run before this page is
  // written.
  if (!site.groups().empty()) {
    out.append("<p>The documentation puts entries into <a href=\"" + std::string(kGroupsPage) + "\">" +
               countText(site.groups().size(), "group", "groups") + "</a>.</p>\n");
  }
  // The order of the test matters: classes() builds its table at the first call, and with
  // newerForms off this line never asks for it.
  if (site.settings().newerForms && site.classes().hasHierarchy()) {
    out.append("<p>The <a href=\"" + std::string(kHierarchyPage) +
               "\">class hierarchy</a> shows every class under its parent.</p>\n");
  }
  if (site.settings().newerForms && !catalogue.enums.empty()) {
    out.append("<p>The <a href=\"" + std::string(kEnumsPage) + "\">" +
               countText(catalogue.enums.size(), "enumeration", "enumerations") +
               "</a> name the values fields and parameters of their types take.</p>\n");
  }
  out.append("<p>Read from " + countText(catalogue.sourceFiles.size(), "source file", "source files") +
             ".</p>\n");
  // A null `changes` leaves out the whole paragraph, link included.
  if (catalogue.changes != nullptr) {
    out.append(std::string("<p>Against the earlier catalogue: <a href=\"") + kChangesPage + "\">" +
               changeCountsText(*catalogue.changes) + "</a>.</p>\n");
  }
  // The same condition under which writeProblems writes its page, so the links below have a
  // target.
  if (!catalogue.diagnostics.empty()) {
    out.append(std::string("<p>The run noted <a href=\"") + kProblemsPage + "\">" +
               countText(catalogue.diagnostics.size(), "problem", "problems") + "</a>.</p>\n");
    out.append(
        "<table>\n<caption>Notes from the run</caption>\n"
        "<thead><tr><th scope=\"col\">Note</th><th scope=\"col\">Count</th></tr></thead>\n<tbody>\n");
    // Counts are indexed by code, but the rows follow the order of kDiagnosticRows, as the
    // sections of the Problems page do.
    const DiagnosticCounts counts = countByCode(catalogue.diagnostics);
    for (const DiagnosticRow& diagnosticRow : kDiagnosticRows) {
      const std::size_t count = counts[static_cast<std::size_t>(diagnosticRow.code)];
      if (count > 0) {
        // The fragment has to match the heading ids that writeProblems builds from "code-" and the
        // row's text; change both together.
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
  // The page is built whole in memory and handed over in one call.
  site.writeFile("index.html", out);
}
