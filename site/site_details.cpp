// Signatures, docs and groups of the reference site's entries.
#include "site/site_details.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "site/site_classes.h"
#include "site/site_doc.h"
#include "site/site_layout.h"
#include "site/site_listings.h"
#include "site/site_pages.h"
#include "site/site_text.h"

namespace {

// A documented form's argument list is text, not C++: it follows the name as
// written ("ConsoleVoid addToScene(Scene scene)").
template <typename Entry>
std::string signatureWithDetails(const Entry& entry) {
  // An entry without a documented form has no signature; appendDetailsRow takes the empty text to
  // mean that none is to be shown.
  if (entry.details == nullptr || entry.details->form.empty()) {
    return {};
  }
  if (entry.details->hasArguments) {
    return (entry.details->isStatic ? "static " : "") + entry.returnType + " " + entry.name +
           entry.details->arguments;
  }
  return signatureText(entry.returnType, entry.name, *entry.details);
}

// Appends the doc of `shown` and notes its groups.
void appendShownDoc(std::string& out, SiteOutput& site, const ShownEntry& shown) {
  DocContext context;
  // A plain name in a member's doc is tried within its owner first: for the owner Player, mount is
  // looked up as Player::mount and then as mount. A name that already has "::" goes straight to
  // the site-wide lookup. The captured references are good only during this call, which is as long
  // as the context lives.
  context.linkOf = [&site, &shown](std::string_view name) {
    if (!shown.owner.empty() && name.find("::") == std::string_view::npos) {
      std::string href = site.linkOf(std::string(shown.owner) + "::" + std::string(name));
      if (!href.empty()) {
        return href;
      }
    }
    return site.linkOf(name);
  };
  context.groupLinkOf = groupHref;
  // The parameters are handed over only when the details say they have them, so a context without
  // them differs from one with an empty list.
  if (shown.details->hasParameters) {
    context.parameters = &shown.details->parameters;
  }
  // Writing the doc and collecting its groups are one step: appendDoc returns the groups named
  // there, and the entry joins each of them.
  for (const std::string& group : appendDoc(out, shown.details->doc, context)) {
    site.addToGroup(group, GroupMember{shown.label, std::string(shown.kind), shown.href});
  }
}

// Appends a function group's description (appendDoc, when it has one) and
// the place that begins it.
void appendFunctionGroupDescription(std::string& out, SiteOutput& site, const FunctionGroup& group) {
  if (!group.doc.empty()) {
    DocContext context;
    context.linkOf = [&site](std::string_view name) { return site.linkOf(name); };
    context.groupLinkOf = groupHref;
    // The groups returned are dropped, unlike in appendShownDoc: a group's description makes
    // nothing a member. writeGroups also relies on this, as it is walking the site's groups at the
    // time.
    appendDoc(out, group.doc, context);
  }
  out.append("<dl class=\"facts\">\n");
  appendSourceFact(out, site, group.source);
  out.append("</dl>\n");
}

}  // namespace

// The part after "#" must be built just as writeGroups builds the id of a group's section, or the
// links miss their target.
std::string groupHref(std::string_view group) {
  std::string href(kGroupsPage);
  href.append("#group-");
  appendIdForm(href, group);
  return href;
}

// The view points into the entry's details, so it must not be kept longer than the entry. It is
// empty for a function without details or without a group.
std::string_view functionGroupOf(const FunctionEntry& entry) {
  return entry.details == nullptr ? std::string_view() : std::string_view(entry.details->group);
}

std::string signatureOf(const FunctionEntry& entry) { return signatureWithDetails(entry); }
std::string signatureOf(const MethodEntry& entry) { return signatureWithDetails(entry); }
std::string signatureOf(const CallbackEntry& entry) { return signatureWithDetails(entry); }

void appendDetailsRow(std::string& out, SiteOutput& site, const ShownEntry& shown, std::size_t columns) {
  if (!shown.functionGroup.empty()) {
    // This comes before the early return, so a function with neither signature nor doc gets no
    // details row but is still listed in its group.
    site.addToGroup(shown.functionGroup, GroupMember{shown.label, std::string(shown.kind), shown.href});
  }
  if (shown.details == nullptr || (shown.signature.empty() && shown.details->doc.empty())) {
    return;
  }
  // The cell spans the table's whole width, so columns must be the number of columns of the table
  // this row goes into.
  out.append("<tr class=\"details\"><td colspan=\"" + std::to_string(columns) + "\">");
  if (!shown.signature.empty()) {
    out.append("<p class=\"signature\"><code>");
    appendLinkedSignature(out, site, shown.signature, *shown.details);
    out.append("</code></p>\n");
  }
  appendShownDoc(out, site, shown);
  out.append("</td></tr>\n");
}

// Writes no table row and ignores any signature, as the text stands directly on the page. Groups
// named in the doc are still noted.
void appendClassDescription(std::string& out, SiteOutput& site, const ShownEntry& shown) {
  if (shown.details == nullptr || shown.details->doc.empty()) {
    return;
  }
  appendShownDoc(out, site, shown);
}

void writeGroups(SiteOutput& site) {
  const Catalogue& catalogue = site.catalogue();
  // Every function group has its place, with members or without; the
  // catalogue lists each name once.
  std::map<std::string_view, const FunctionGroup*> functionGroups;
  for (const FunctionGroup& group : catalogue.functionGroups) {
    // Noting the name gives a group its place even if no entry ever joined it.
    site.noteGroup(group.name);
    functionGroups.emplace(group.name, &group);
  }
  // Groups fill up as the other pages are written, so this page has to come after them; a member
  // added later would not be shown.
  const auto& groups = site.groups();
  if (groups.empty()) {
    return;
  }
  std::vector<const std::string*> names;
  for (const auto& group : groups) {
    names.push_back(&group.first);
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string* a, const std::string* b) { return sitesBefore(*a, *b); });
  std::string out;
  beginSitePage(out, siteNameOf(site.settings()), "Groups");
  out.append("<h1>Groups</h1>\n<p>" + countText(groups.size(), "group", "groups") +
             " that the documentation puts entries into.</p>\n");
  out.append("<nav aria-label=\"Groups on this page\"><ul>\n");
  for (const std::string* name : names) {
    out.append("<li><a href=\"#group-");
    appendIdForm(out, *name);
    out.append("\"><code>");
    appendHtml(out, *name);
    out.append("</code></a></li>\n");
  }
  out.append("</ul></nav>\n");
  for (const std::string* name : names) {
    std::vector<const GroupMember*> members;
    std::set<std::string_view> seen;
    for (const GroupMember& member : groups.at(*name)) {
      // An entry can join a group twice, once through its function group and once because its doc
      // names the same group. Both carry the same href, so only the first is kept.
      if (seen.insert(member.href).second) {
        members.push_back(&member);
      }
    }
    std::stable_sort(members.begin(), members.end(), [](const GroupMember* a, const GroupMember* b) {
      return sitesBefore(a->label, b->label);
    });
    // The same form as in groupHref and the navigation above, so that links from any page arrive
    // here.
    std::string id = "group-";
    appendIdForm(id, *name);
    out.append("<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\"><code>");
    appendHtml(out, *name);
    out.append("</code></h2>\n");
    const auto described = functionGroups.find(*name);
    if (described != functionGroups.end()) {
      appendFunctionGroupDescription(out, site, *described->second);
    }
    // A function group that was only noted reaches this point with no members. It keeps its
    // heading and description but gets no table.
    if (members.empty()) {
      out.append("<p>No entries.</p>\n</section>\n");
      continue;
    }
    out.append(
        "<table class=\"rows\">\n<thead><tr><th scope=\"col\">Entry</th>"
        "<th scope=\"col\">Kind</th></tr></thead>\n<tbody>\n");
    for (const GroupMember* member : members) {
      out.append("<tr><th scope=\"row\"><a href=\"");
      appendHtml(out, member->href);
      out.append("\"><code>");
      appendHtml(out, member->label);
      out.append("</code></a></th><td>");
      appendHtml(out, member->kind);
      out.append("</td></tr>\n");
    }
    out.append("</tbody>\n</table>\n</section>\n");
  }
  endSitePage(out);
  site.writeFile(std::string(kGroupsPage), out);
}
