// Kind listings: pages, hub, letter bar and pager.
#include "site/site_listings.h"

#include "site/site_pages.h"
#include "site/site_text.h"

namespace {

// Listed in the site's order, '#' first, so the bar runs the same way as the entries.
const char kInitials[] = "#abcdefghijklmnopqrstuvwxyz";

// Takes '#' or a lower-case letter, the only values initialOf returns; 'c' gives "C".
std::string initialLabel(char initial) {
  return initial == '#' ? std::string("#") : std::string(1, static_cast<char>(initial - 'a' + 'A'));
}

// The heading's id and the letter bar's link both come from here, so they cannot drift apart.
std::string initialId(char initial) {
  return initial == '#' ? std::string("initial-other") : std::string("initial-") + initial;
}

// The letter bar of a listing: every initial, a link where the kind has
// entries of it.
void appendLetterBar(std::string& out, const ListingPlan& plan) {
  out.append("<nav class=\"letters\" aria-label=\"Initials\"><ul>\n");
  for (const char* c = kInitials; *c != '\0'; ++c) {
    const ListingInitial* found = nullptr;
    for (const ListingInitial& initial : plan.initials) {
      // At most one initial matches, as the sorted keys give each initial a single run.
      if (initial.initial == *c) {
        found = &initial;
      }
    }
    out.append("<li>");
    if (found == nullptr) {
      out.append("<span>" + initialLabel(*c) + "</span>");
    } else {
      // A split listing links to the initial's first page, such as "functions-c-1.html"; otherwise
      // the entries are on this very page and the link goes to their heading.
      const std::string target = plan.split ? plan.pages[found->firstPage].fileName : "#" + initialId(*c);
      out.append("<a href=\"" + target + "\">" + initialLabel(*c) + "</a>");
    }
    out.append("</li>\n");
  }
  out.append("</ul></nav>\n");
}

// Links the neighbouring numbered pages of one initial.
// `where` tells the pager above the entries from the one below them.
void appendPager(std::string& out, const ListingPlan& plan, const ListingInitial& initial,
                 std::size_t pageIndex, const char* where) {
  out.append("<nav class=\"pager\" aria-label=\"Pages of " + initialLabel(initial.initial) + ", " + where +
             "\">");
  // planListing adds an initial's pages one after another, so firstPage and pageCount describe
  // them all.
  for (std::size_t i = initial.firstPage; i < initial.firstPage + initial.pageCount; ++i) {
    const std::string number = std::to_string(plan.pages[i].number);
    if (i == pageIndex) {
      out.append("<span aria-current=\"page\">Page " + number + "</span>");
    } else {
      out.append("<a href=\"" + plan.pages[i].fileName + "\">Page " + number + "</a>");
    }
  }
  out.append("</nav>\n");
}

// The hub of a split listing: each initial with the range of names on each
// of its pages.
void writeHub(SiteOutput& site, const ListingKind& kind, const ListingPlan& plan,
              const std::vector<std::string_view>& names) {
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), kind.title);
  out.append("<h1>");
  out.append(kind.title);
  out.append("</h1>\n<p>" + countText(names.size(), kind.noun, kind.noun) + ", listed by initial.</p>\n");
  appendLetterBar(out, plan);
  out.append(
      "<table>\n<thead><tr><th scope=\"col\">Initial</th><th scope=\"col\">Page</th>"
      "<th scope=\"col\">Entries</th></tr></thead>\n<tbody>\n");
  for (const ListingPage& page : plan.pages) {
    out.append("<tr><th scope=\"row\">" + initialLabel(page.initial) + "</th><td><a href=\"" + page.fileName +
               "\">");
    out.append("<code>");
    // Names come from the source tree and are escaped. Both ends of the range exist because a hub
    // is written only for a split plan, whose pages hold at least one entry each.
    appendHtml(out, names[page.first]);
    out.append("</code> to <code>");
    appendHtml(out, names[page.end - 1]);
    out.append("</code></a></td><td>" + std::to_string(page.end - page.first) + "</td></tr>\n");
  }
  out.append("</tbody>\n</table>\n");
  endSitePage(out);
  // The hub is written without a page id: index records are made as entries are shown, and the hub
  // shows none.
  site.writeFile(plan.hubFileName, out);
}

}  // namespace

std::string countText(std::size_t count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

void writeListing(SiteOutput& site, const ListingKind& kind, const std::vector<std::string_view>& keys,
                  const std::vector<std::string_view>& names, const ListingShow& blocks) {
  // Planned by keys, not names: by their full names all variables beginning with "$" would fall
  // under '#'.
  const ListingPlan plan = planListing(kind.base, keys);
  // An unsplit listing's only page already has the hub's file name, so the hub may be written only
  // when there is a split.
  if (plan.split) {
    writeHub(site, kind, plan, names);
  }
  // Kept across pages, because a run of equal names can straddle a page boundary and its numbering
  // has to continue there.
  DuplicateCounter counter;
  std::string out;
  for (std::size_t pageIndex = 0; pageIndex < plan.pages.size(); ++pageIndex) {
    const ListingPage& page = plan.pages[pageIndex];
    // Registered before any entry is shown, as each entry's index record needs the page's id.
    const uint32_t pageId = site.addPage(page.fileName);
    std::string title(kind.title);
    if (page.initial != 0) {
      title += ": " + initialLabel(page.initial);
    }
    // Stays null on the page of an unsplit listing, whose initial of 0 matches no run. It is
    // dereferenced only when the page has a number, which happens only in a split listing.
    const ListingInitial* initial = nullptr;
    for (const ListingInitial& candidate : plan.initials) {
      if (page.initial == candidate.initial) {
        initial = &candidate;
      }
    }
    if (page.number > 0) {
      title += ", page " + std::to_string(page.number) + " of " + std::to_string(initial->pageCount);
    }
    // One buffer serves all pages; without clearing it each file would begin with the pages before
    // it.
    out.clear();
    beginSitePage(out, siteNameOf(site.settings()), title);
    out.append("<h1>");
    appendHtml(out, title);
    out.append("</h1>\n<p>");
    out.append(countText(names.size(), kind.noun, kind.noun));
    if (plan.split) {
      out.append(" in all, " + std::to_string(page.end - page.first) + " on this page; <a href=\"" +
                 plan.hubFileName + "\">every initial</a>");
    }
    out.append(".</p>\n");
    appendLetterBar(out, plan);
    if (page.number > 0) {
      appendPager(out, plan, *initial, pageIndex, "above");
    }
    // 0 equals no entry's initial, so the first entry of each page opens a heading, also on the
    // second and later pages of one initial.
    char currentInitial = 0;
    RowTable table;
    std::string heading;
    for (std::size_t i = page.first; i < page.end; ++i) {
      const char entryInitial = initialOf(keys[i]);
      heading.clear();
      if (entryInitial != currentInitial) {
        currentInitial = entryInitial;
        heading.append("<h2 id=\"" + initialId(entryInitial) + "\">" + initialLabel(entryInitial) +
                       "</h2>\n");
      }
      // Runs after the letter's heading is added, so a group's heading stands below it. It is
      // asked at every entry and told which one is first on the page, where a heading may need
      // repeating.
      if (blocks.group) {
        blocks.group(heading, i, i == page.first);
      }
      // A heading cannot stand between table rows, so the open table is closed first; without a
      // heading the rows continue in the same table.
      if (!heading.empty()) {
        table.close(out);
        out.append(heading);
      }
      // The counter must see each entry once and in order. It counts keys, so variables are
      // numbered by their names without the "$".
      blocks.show(out, table, i, counter.next(keys[i]), pageId, page.fileName);
    }
    // Ends the last table before the lower pager and the end of the page.
    table.close(out);
    if (page.number > 0) {
      appendPager(out, plan, *initial, pageIndex, "below");
    }
    endSitePage(out);
    site.writeFile(page.fileName, out);
  }
}
