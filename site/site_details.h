// What the newer forms tell of an entry, on the reference site: a row under
// the entry's row with its signature and its doc, and the class description
// at the top of a class page. A record without details shows none of it, so
// a site of the older forms alone is written as before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "site/site_output.h"

// The Groups page's file name and the href of a group's place on it.
inline constexpr std::string_view kGroupsPage = "groups.html";
std::string groupHref(std::string_view group);

// The signature of a function, method or callback read from a newer form
// (signatureText), or an empty text for a record of the older forms and
// for the kinds that have none.
std::string signatureOf(const FunctionEntry& entry);
std::string signatureOf(const MethodEntry& entry);
std::string signatureOf(const CallbackEntry& entry);
template <typename Entry>
std::string signatureOf(const Entry&) {
  return {};
}

// The function group a function was declared in, or an empty text (for
// the other kinds too: a field's group is no function group).
std::string_view functionGroupOf(const FunctionEntry& entry);
template <typename Entry>
std::string_view functionGroupOf(const Entry&) {
  return {};
}

// What the details of one entry are shown with.
struct ShownEntry {
  const EntryDetails* details = nullptr;
  std::string signature;
  std::string_view owner;  // the class whose members a bare "@see" name is looked for first; empty for none
  std::string label;       // the name, or Class::member: how the Groups page shows it
  std::string_view kind;   // the kind's word: "function", "method", ...
  std::string href;        // the entry's row or page
  std::string_view functionGroup;  // the function group the entry is in; empty for none
};

template <typename Entry>
ShownEntry shownEntry(const Entry& entry, std::string_view owner, std::string label, std::string_view kind,
                      std::string href) {
  return ShownEntry{entry.details.get(), signatureOf(entry),    owner, std::move(label), kind,
                    std::move(href),     functionGroupOf(entry)};
}

// Appends, under an entry's row in a table of `columns` columns, the row
// (class "details") of its signature (class "signature") and its doc
// (appendDoc), and puts the entry into its function group and the groups
// the doc names; no row when the entry has neither signature nor doc. A
// caller skips records without details before it makes their ShownEntry,
// so that a site of the older forms alone costs nothing more.
void appendDetailsRow(std::string& out, SiteOutput& site, const ShownEntry& shown, std::size_t columns);

// Appends a class's description (appendDoc) and puts the class into the
// groups it names; nothing when it has none.
void appendClassDescription(std::string& out, SiteOutput& site, const ShownEntry& shown);

// Writes the Groups page: a linked list of its groups, then each function
// group and each group that a doc named, by name, a function group with its
// description and where it begins, each with links to its members; nothing
// when there is no group.
void writeGroups(SiteOutput& site);
